#include "search/extention_handller.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/file_move.h"
#include "platform/process.h"
#include "platform/replace_file.h"
#include "platform/shell_ops.h"
#include "primitives/allerase.h"
#include "primitives/protected_folders.h"

namespace ExtentionHandller {
namespace {

struct FileLines {
  bool read = false;  // false: missing or unreadable
  std::vector<std::string> lines;
  bool lastLineEnded = true;
};

// CR LF ends a line, and so does a lone LF or CR, as other editors leave them.
FileLines ReadLines(const std::string& path) {
  FileLines file;
  std::ifstream in(path, std::ios::binary);
  if (!in) return file;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return file;
  file.read = true;
  const std::string text = bytes.str();
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      file.lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) {
    file.lines.push_back(line);
    file.lastLineEnded = false;
  }
  return file;
}

// Writes the lines into "temp" beside the list, on the disk, then puts it in
// the list's place; on any failure the list stays and "temp" goes.
bool RewriteLines(const std::string& programFolder, const std::vector<std::string>& lines) {
  const std::string temp = programFolder + "\\" + kTempFileName;
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  if (platform::ReplaceFileContents(temp, text) != ERROR_SUCCESS ||
      !platform::MoveReplacing(temp, ExtensionFile(programFolder))) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// Whether the shell would take the path for exactly the file it names: it
// reads "*" and "?" as patterns, and drops blanks and dots at the end of a
// name, which could make it another file's name.
bool ShellNamesExactly(const std::string& path) {
  if (path.find_first_of("*?") != std::string::npos) return false;
  size_t start = 0;
  for (;;) {
    const size_t end = path.find('\\', start);
    const std::string part = path.substr(start, end == std::string::npos ? end : end - start);
    if (!part.empty() && (part.back() == ' ' || part.back() == '.')) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

}  // namespace

std::string ExtensionFile(const std::string& programFolder) {
  return programFolder + "\\" + kFileName;
}

bool IsValidExtension(const std::string& text) {
  return text.size() > 2 && text[0] == '*' && text[1] == '.';
}

std::vector<std::string> ReadExtensionList(const std::string& programFolder) {
  std::vector<std::string> valid;
  for (std::string& line : ReadLines(ExtensionFile(programFolder)).lines) {
    if (IsValidExtension(line)) valid.push_back(std::move(line));
  }
  return valid;
}

std::optional<std::string> GetExtensionFilter(const std::string& programFolder) {
  const std::vector<std::string> valid = ReadExtensionList(programFolder);
  if (valid.empty()) return std::nullopt;
  std::string filter;
  for (const std::string& pattern : valid) {
    if (!filter.empty()) filter += ';';
    filter += pattern;
  }
  return filter;
}

bool WriteDefaultExtensions(const std::string& programFolder) {
  return RewriteLines(programFolder, std::vector<std::string>(std::begin(kDefaultExtensions),
                                                              std::end(kDefaultExtensions)));
}

bool AppendExtension(const std::string& programFolder, const std::string& pattern) {
  const std::string path = ExtensionFile(programFolder);
  const FileLines existing = ReadLines(path);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!existing.lastLineEnded) out << "\r\n";
  out << pattern << "\r\n";
  out.flush();
  return static_cast<bool>(out);
}

bool RemoveExtension(const std::string& programFolder, const std::string& entry) {
  const FileLines existing = ReadLines(ExtensionFile(programFolder));
  if (!existing.read) return false;
  std::vector<std::string> kept;
  for (const std::string& line : existing.lines) {
    if (line != entry) kept.push_back(line);
  }
  return RewriteLines(programFolder, kept);
}

bool RecycleFile(const std::string& path) {
  // A link that resolves elsewhere is not the file the search listed; the
  // shell could delete its target where the bin cannot take it.
  if (allerase::FileRefusal(path) || !ShellNamesExactly(path) || !allerase::IsOwnFile(path)) {
    return false;
  }
  platform::MoveToRecycleBin(path);
  return !platform::FileExists(path);
}

}  // namespace ExtentionHandller
