#include "primitives/list_file.h"

#include <algorithm>

#include "platform/handles.h"
#include "platform/replace_file.h"
#include "platform/text.h"
#include "platform/win.h"

namespace listfile {
namespace {

constexpr char kLineEnd[] = "\r\n";

bool WriteAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

// Whether the file's last byte ends a line (true for an empty file).
bool EndsWithLineEnd(HANDLE file) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || size.QuadPart == 0) return true;
  LARGE_INTEGER last{};
  last.QuadPart = size.QuadPart - 1;
  char byte = 0;
  DWORD got = 0;
  if (!SetFilePointerEx(file, last, nullptr, FILE_BEGIN) ||
      !ReadFile(file, &byte, 1, &got, nullptr) || got != 1) {
    return true;
  }
  return byte == '\n' || byte == '\r';
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

Lines Read(const std::string& path) {
  Lines result;
  const std::wstring wide = platform::Widen(path);
  platform::FileHandle file(CreateFileW(wide.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    result.readable = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return result;
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) {
      result.readable = false;
      return result;
    }
    if (got == 0) break;
    text.append(buffer, got);
  }
  result.lines = SplitLines(text);
  return result;
}

bool Append(const std::string& path, const std::string& line) {
  const std::wstring wide = platform::Widen(path);
  platform::FileHandle file(CreateFileW(wide.c_str(), GENERIC_READ | FILE_APPEND_DATA,
                                        FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  std::string bytes;
  if (!EndsWithLineEnd(file.Get())) bytes += kLineEnd;
  bytes += line;
  bytes += kLineEnd;
  // FILE_APPEND_DATA without FILE_WRITE_DATA writes at the end whatever the
  // file pointer says.
  return WriteAll(file.Get(), bytes);
}

bool Rewrite(const std::string& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += kLineEnd;
  }
  return platform::ReplaceFileContents(path, bytes) == ERROR_SUCCESS;
}

}  // namespace listfile
