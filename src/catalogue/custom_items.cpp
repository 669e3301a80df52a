/*
 * Builds and keeps the rows of the Custom Item tab. The dialog's file-name text is split by
 * SplitSelectedFiles and passed to CustomItemList::AddFiles, AddFolder takes a browsed folder, and
 * Load rebuilds the rows from the lines ReadCustomStore parses out of the store. Each row is
 * measured through Attributes when it is made. SizeTextAdded or SizeTextLoaded formats its size
 * and GeneralDate its date. StoreText turns the rows back into store lines, and Save hands that
 * text to platform::ReplaceFileContents.
 */
#include "catalogue/custom_items.h"

#include <cmath>
#include <cstdio>

#include "platform/handles.h"
#include "platform/replace_file.h"
#include "platform/text.h"
#include "primitives/allerase.h"

namespace catalogue {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A drive path ("C:\...") or a share ("\\server\share..."): the only paths an
// item may have. Anything else would be found relative to whatever folder
// happens to be current.
bool IsFullPath(std::string_view path) {
  // Drive form is a letter, a colon, then either slash. "C:\x" and "c:/x" pass, but "C:x" does
  // not, since it would be read against that drive's current folder.
  if (path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == ':' &&
      (path[2] == '\\' || path[2] == '/')) {
    return true;
  }
  // Share form is two backslashes followed by a server name. The "\\?" and "\\." device prefixes
  // and a third backslash are turned away.
  return path.size() >= 3 && path[0] == '\\' && path[1] == '\\' && path[2] != '?' &&
         path[2] != '.' && path[2] != '\\';
}

// The wide form the platform accepts beyond MAX_PATH characters.
std::wstring LongForm(const std::string& path) {
  std::wstring wide = platform::Widen(path);
  // Short paths go through unchanged. From MAX_PATH - 12 (248) characters on, the long prefix is
  // added, so a 300-character "C:\..." becomes "\\?\C:\...".
  if (wide.size() < MAX_PATH - 12) return wide;
  // A share needs the UNC form: "\\srv\share\f" becomes "\\?\UNC\srv\share\f".
  if (wide.size() >= 2 && wide[0] == L'\\' && wide[1] == L'\\') {
    return L"\\\\?\\UNC\\" + wide.substr(2);
  }
  return L"\\\\?\\" + wide;
}

std::optional<WIN32_FILE_ATTRIBUTE_DATA> Attributes(const std::string& path) {
  // A relative path is answered like one that does not exist, so it never becomes a row.
  if (!IsFullPath(path)) return std::nullopt;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(LongForm(path).c_str(), GetFileExInfoStandard, &data)) {
    return std::nullopt;
  }
  return data;
}

bool IsFolder(const WIN32_FILE_ATTRIBUTE_DATA& data) {
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

double FileSize(const WIN32_FILE_ATTRIBUTE_DATA& data) {
  // Joins the two 32-bit halves into the full 64-bit size before it becomes a double.
  return static_cast<double>((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) |
                             data.nFileSizeLow);
}

// The system's general date format: short date and long time.
std::string GeneralDate(const FILETIME& utc) {
  FILETIME local{};
  SYSTEMTIME time{};
  // If either conversion fails, the date text is empty instead of wrong.
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &time)) return {};
  char date[128] = {};
  char clock[128] = {};
  GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, sizeof(date));
  GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, sizeof(clock));
  return std::string(date) + " " + clock;
}

std::string SystemDecimalSeparator() {
  char separator[8] = {};
  // A return of 0 (failure) or 1 (only the terminator) means no separator was read, so "." is
  // used.
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof(separator)) <= 1) {
    return ".";
  }
  return separator;
}

// Hundredths of a megabyte, rounded half away from zero as the designer's
// Format did.
long long Hundredths(double bytes) {
  // Bytes become megabytes times 100. For example, 1,572,864 bytes is 1.5 MB and gives 150.
  return std::llround(bytes / 1048576.0 * 100.0);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  platform::FileHandle file(CreateFileW(LongForm(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  DWORD read = 0;
  // Reading stops when ReadFile fails or returns zero bytes at the end. A failure part way keeps
  // what was read so far.
  while (ReadFile(file.Get(), chunk, sizeof(chunk), &read, nullptr) && read > 0) {
    bytes.append(chunk, read);
  }
  return bytes;
}

}  // namespace

SelectedFiles SplitSelectedFiles(const std::string& fileNames) {
  SelectedFiles result;
  // No NUL means a single path with its folder in front. A NUL means the multi-select form: the
  // folder first, then the names.
  const size_t firstNul = fileNames.find('\0');
  if (firstNul == std::string::npos) {
    const size_t slash = fileNames.find_last_of('\\');
    if (slash == std::string::npos) {
      // A bare name: the dialog left its folder as the current one.
      char current[MAX_PATH] = {};
      GetCurrentDirectoryA(MAX_PATH, current);
      result.folder = current;
      if (!fileNames.empty()) result.names.push_back(fileNames);
    } else {
      result.folder = fileNames.substr(0, slash);
      // A path ending in "\" adds no name, so count stays 0.
      if (slash + 1 < fileNames.size()) result.names.push_back(fileNames.substr(slash + 1));
    }
  } else {
    result.folder = fileNames.substr(0, firstNul);
    std::string name;
    // The loop runs one past the end so the last name is flushed even without a closing NUL.
    // "C:\Docs\0a.txt\0b.txt" yields "a.txt", then "b.txt".
    for (size_t i = firstNul + 1; i <= fileNames.size(); ++i) {
      if (i == fileNames.size() || fileNames[i] == '\0') {
        // An empty part names no file.
        if (!name.empty()) result.names.push_back(name);
        name.clear();
      } else {
        name += fileNames[i];
      }
    }
  }
  // The trailing backslash makes folder + name a full path. "C:\Docs" becomes "C:\Docs\", while
  // "C:\" stays as it is.
  if (result.folder.empty() || result.folder.back() != '\\') result.folder += '\\';
  // count is a short, so the names are cut at 32767 to keep the cast below in range.
  if (result.names.size() > 32767) result.names.resize(32767);
  result.count = static_cast<short>(result.names.size());
  return result;
}

std::string CustomStoreFile(const std::string& programFolder) {
  return programFolder + "\\cusd.dat";
}

std::optional<std::vector<StoreLine>> ReadCustomStore(const std::string& storeFile) {
  const std::optional<std::string> bytes = ReadWholeFile(storeFile);
  if (!bytes) return std::nullopt;
  std::vector<StoreLine> lines;
  size_t start = 0;
  while (start < bytes->size()) {
    size_t end = bytes->find('\n', start);
    // next is where the following line starts. A last line without "\n" runs to the end of the
    // bytes.
    const size_t next = end == std::string::npos ? bytes->size() : end + 1;
    if (end == std::string::npos) end = bytes->size();
    std::string_view line(bytes->data() + start, end - start);
    start = next;
    // CR LF and bare LF endings both leave a line without its CR.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\0') != std::string_view::npos) continue;
    StoreLine entry;
    const size_t tab = line.find('\t');
    // With no tab, substr(0, npos) keeps the whole line as the path, and type stays nullopt.
    entry.path = std::string(line.substr(0, tab));
    if (tab != std::string_view::npos) {
      const std::string_view rest = line.substr(tab + 1);
      entry.type = std::string(rest.substr(0, rest.find('\t')));
    }
    lines.push_back(std::move(entry));
  }
  return lines;
}

std::string SizeTextAdded(double bytes, const std::string& separator) {
  const long long hundredths = Hundredths(bytes);
  const long long whole = hundredths / 100;
  const long long fraction = hundredths % 100;
  // A whole part of 0 prints nothing, as in ".25MB" for 25 hundredths.
  std::string text = whole ? std::to_string(whole) : std::string();
  text += separator.empty() ? SystemDecimalSeparator() : separator;
  if (fraction) {
    char digits[4];
    std::snprintf(digits, sizeof(digits), "%02lld", fraction);
    text += digits;
    // Only one trailing zero is dropped: 150 hundredths shows "1.5", 105 shows "1.05", and a zero
    // fraction adds no digits, giving "2.MB".
    if (text.back() == '0') text.pop_back();
  }
  return text + "MB";
}

std::string SizeTextLoaded(double bytes, const std::string& separator) {
  const long long hundredths = Hundredths(bytes);
  char whole[32];
  char fraction[8];
  // Both parts are padded to two digits: 150 hundredths gives "01.50MB" and 0 gives "00.00MB". A
  // whole part of 100 or more keeps all its digits.
  std::snprintf(whole, sizeof(whole), "%02lld", hundredths / 100);
  std::snprintf(fraction, sizeof(fraction), "%02lld", hundredths % 100);
  return std::string(whole) + (separator.empty() ? SystemDecimalSeparator() : separator) +
         fraction + "MB";
}

void CustomItemList::Load(const std::string& storeFile) {
  items_.clear();
  const std::optional<std::vector<StoreLine>> lines = ReadCustomStore(storeFile);
  if (!lines) return;
  for (const StoreLine& line : *lines) {
    const std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(line.path);
    // Store lines whose path is missing or not a full path are dropped without notice.
    if (!data) continue;
    CustomItem item;
    item.name = line.path;
    const std::string type = line.type.value_or("");
    // A line with no tab or another type still becomes a row, with empty type, size and date.
    if (type == kFileType) {
      item.type = kFileType;
      item.size = SizeTextLoaded(FileSize(*data));
      item.modified = GeneralDate(data->ftLastWriteTime);
    } else if (type == kFolderType) {
      // The pass would refuse it; listing it would promise otherwise.
      if (allerase::IsProtectedFolder(line.path)) continue;
      item.type = kFolderType;
      item.size = SizeTextLoaded(allerase::FolderSize(line.path));
      item.modified = GeneralDate(data->ftLastWriteTime);
    }
    items_.push_back(std::move(item));
  }
}

void CustomItemList::AddFiles(const SelectedFiles& selection) {
  for (const std::string& name : selection.names) {
    const std::string path = selection.folder + name;
    const std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(path);
    if (!data) return;
    items_.push_back(
        {path, kFileType, SizeTextAdded(FileSize(*data)), GeneralDate(data->ftLastWriteTime)});
  }
}

CustomItemList::AddFolderResult CustomItemList::AddFolder(const std::string& folder) {
  const std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(folder);
  // Missing covers both a path that cannot be read and a path that is a file.
  if (!data || !IsFolder(*data)) return AddFolderResult::Missing;
  if (allerase::IsProtectedFolder(folder)) return AddFolderResult::Refused;
  items_.push_back({folder, kFolderType, SizeTextAdded(allerase::FolderSize(folder)),
                    GeneralDate(data->ftLastWriteTime)});
  return AddFolderResult::Added;
}

void CustomItemList::Remove(size_t index) {
  // An index past the end does nothing.
  if (index < items_.size() && !items_[index].name.empty()) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

std::string CustomItemList::StoreText() const {
  std::string text;
  // Each row becomes path, tab, type, CR LF, for example "C:\a.txt\tFile\r\n". Size and date are
  // not written.
  for (const CustomItem& item : items_) text += item.name + "\t" + item.type + "\r\n";
  return text;
}

DWORD CustomItemList::Save(const std::string& storeFile) const {
  return platform::ReplaceFileContents(storeFile, StoreText());
}

}  // namespace catalogue
