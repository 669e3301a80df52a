#include "search/find_files.h"

#include <algorithm>
#include <optional>

#include "platform/folder_reader.h"
#include "platform/locale_text.h"
#include "platform/text.h"

namespace search {
namespace {

// A piece ready for matching: its text wide and upper-cased.
struct Pattern {
  Piece::Kind kind;
  std::wstring upper;
  std::wstring typed;       // exact names: the piece as typed, for the result line
  bool lookedHere = false;  // exact names: looked for in the current folder
};

bool EndsWith(std::wstring_view name, std::wstring_view tail) {
  return name.size() >= tail.size() && name.substr(name.size() - tail.size()) == tail;
}

// Characters no file name holds: a piece with one of them names no file,
// and must not reach the platform as a pattern or a path of its own.
bool CanBeFileName(const std::wstring& name) {
  return !name.empty() && name.find_first_of(L"\\/:*?\"<>|") == std::wstring::npos;
}

// The name of the file in `folder` that an exact-name piece names (compared
// without case, as the file system does, but whole: a look-alike the
// platform would also accept, such as a short name or one with trailing
// blanks, is not the same name); nullopt when there is none.
std::optional<std::wstring> FileNamed(const std::wstring& folder, const Pattern& pattern) {
  if (!CanBeFileName(pattern.typed)) return std::nullopt;
  WIN32_FIND_DATAW entry;
  if (!platform::ReadEntry(folder + pattern.typed, &entry)) return std::nullopt;
  if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
      platform::UpperCase(entry.cFileName) != pattern.upper) {
    return std::nullopt;
  }
  return std::wstring(entry.cFileName);
}

std::string Decimal(ULONGLONG value) {
  return std::to_string(value);
}

// Bytes in thousands as the platform writes a number: fractions only when
// there are any, without trailing zeros.
std::string Thousands(ULONGLONG bytes) {
  std::string text = Decimal(bytes / 1000);
  unsigned rest = static_cast<unsigned>(bytes % 1000);
  if (rest == 0) return text;
  std::string digits = {static_cast<char>('0' + rest / 100),
                        static_cast<char>('0' + rest / 10 % 10),
                        static_cast<char>('0' + rest % 10)};
  while (digits.back() == '0') digits.pop_back();
  return text + platform::DecimalSeparator() + digits;
}

}  // namespace

std::vector<Piece> ParsePieces(const std::string& searchString) {
  std::vector<Piece> pieces;
  size_t start = 0;
  for (;;) {
    const size_t end = searchString.find(';', start);
    std::string text = searchString.substr(start, end == std::string::npos ? end : end - start);
    // Stars come off one at a time, from the left: one in first place makes
    // the piece an "ends with", one in last place a "begins with"; the next
    // look starts one past the star just seen, so "**x" keeps its second star.
    bool leading = false;
    bool trailing = false;
    size_t at = 0;
    while ((at = text.find('*', at)) != std::string::npos) {
      if (at == 0) {
        leading = true;
        text.erase(0, 1);
      } else if (at == text.size() - 1) {
        trailing = true;
        text.erase(at, 1);
      }
      ++at;
    }
    if (!text.empty()) {
      Piece piece;
      piece.text = text;
      piece.kind = leading && trailing ? Piece::Kind::Contains
                   : leading           ? Piece::Kind::EndsWith
                   : trailing          ? Piece::Kind::BeginsWith
                                       : Piece::Kind::Exact;
      pieces.push_back(std::move(piece));
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return pieces;
}

std::string ResultLine(const std::string& path, ULONGLONG size, const std::string& date) {
  return path + "   Size:" + Decimal(size) + "   LastModyfied:" + date;
}

std::string SummaryText(size_t lines, const std::vector<Piece>& pieces,
                        const std::vector<unsigned long>& counts, ULONGLONG totalSize) {
  std::string perPiece;
  for (size_t i = 0; i < pieces.size(); ++i) {
    perPiece += "    " + pieces[i].text + " - " + std::to_string(i < counts.size() ? counts[i] : 0);
  }
  return std::to_string(lines) + "  Files Found  " + perPiece +
         "\r\nTotal size: " + Thousands(totalSize) + "kb";
}

void FileSearch::FindFiles(SearchView& view, const std::string& startFolder,
                           std::vector<std::wstring>& visited, const std::string& searchString) {
  if (searchString.empty() || running_) return;
  running_ = true;
  struct Running {
    bool& flag;
    ~Running() { flag = false; }
  } running{running_};

  view.SetActionCaption(kStopCaption);
  pieces_ = ParsePieces(searchString);
  counts_.assign(pieces_.size(), 0);
  totalSize_ = 0;
  std::vector<Pattern> patterns;
  patterns.reserve(pieces_.size());
  for (const Piece& piece : pieces_) {
    const std::wstring wide = platform::Widen(piece.text);
    patterns.push_back({piece.kind, platform::UpperCase(wide), wide});
  }

  std::wstring start = platform::Widen(startFolder);
  if (start.empty() || start.back() != L'\\') start += L'\\';
  visited.clear();
  visited.push_back(start);

  size_t lines = 0;
  int widest = 0;
  std::wstring upperName;
  const auto stopNow = [&] {
    if (!stop_) return false;
    view.Stopped();
    return true;
  };

  for (size_t index = 0; index < visited.size(); ++index) {
    view.Pump();
    if (stopNow()) return;
    // The list may grow while this folder is read; keep our own copy.
    const std::wstring folder = visited[index];
    const bool subFolders = view.IncludeSubDirectories();
    for (Pattern& pattern : patterns) pattern.lookedHere = false;

    platform::FolderReader reader(folder);
    view.ShowFolder(folder);
    view.Pump();
    if (stopNow()) return;

    while (reader.Next()) {
      if (reader.IsFolder()) {
        if (subFolders && !reader.IsLink()) visited.push_back(folder + reader.name() + L'\\');
        continue;
      }
      view.Breathe();
      if (stopNow()) return;

      upperName.assign(reader.name(), reader.nameLength());
      platform::UpperCaseInPlace(upperName);
      for (size_t i = 0; i < patterns.size(); ++i) {
        Pattern& pattern = patterns[i];
        if (pattern.kind == Piece::Kind::Exact) {
          if (!pattern.lookedHere) {
            pattern.lookedHere = true;
            if (const std::optional<std::wstring> name = FileNamed(folder, pattern)) {
              SearchResult result;
              result.exactName = true;
              result.line = platform::Narrow(folder + pattern.typed);
              // The file that is there, under its own name.
              result.path = platform::NarrowExactly(folder + *name).value_or("");
              view.AddResult(result);
              ++lines;
              ++counts_[i];
            }
          }
          continue;
        }
        if (upperName.size() <= pattern.upper.size()) continue;
        bool found = false;
        switch (pattern.kind) {
          case Piece::Kind::Contains:
            found = upperName.find(pattern.upper) != std::wstring::npos;
            break;
          case Piece::Kind::EndsWith:
            found = EndsWith(upperName, pattern.upper);
            break;
          case Piece::Kind::BeginsWith:
            found = upperName.compare(0, pattern.upper.size(), pattern.upper) == 0;
            break;
          case Piece::Kind::Exact:
            break;
        }
        if (!found) continue;
        const std::wstring path = folder + reader.name();
        if (platform::UpperCase(path).find(L"WIN386.SWP") != std::wstring::npos ||
            path.find(L"Recycled") != std::wstring::npos) {
          continue;
        }
        const std::string shown = platform::Narrow(path);
        const std::string size = Decimal(reader.size());
        const std::string date = platform::LocalDateTimeText(reader.lastWriteTime());
        SearchResult result;
        result.line = ResultLine(shown, reader.size(), date);
        result.path = platform::NarrowExactly(path).value_or("");
        result.size = reader.size();
        view.AddResult(result);
        ++lines;
        totalSize_ += reader.size();
        widest = std::max(widest, view.TextWidth(shown + "   " + size + "   " + date));
        ++counts_[i];
        break;
      }
    }
  }

  view.SetHorizontalExtent(widest);
  view.ShowSummary(SummaryText(lines, pieces_, counts_, totalSize_));
  view.SelectAll();
  view.SetActionCaption(kExitCaption);
}

}  // namespace search
