#include "platform/folder_reader.h"

#include <cwchar>

namespace platform {
namespace {

bool IsDotEntry(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

std::wstring LongPathForm(const std::wstring& path) {
  // The pattern appended to a folder ("*") and a file name must still fit.
  if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\?\\", 0) == 0) return path;
  if (path.size() > 2 && path[1] == L':' && path[2] == L'\\') return L"\\\\?\\" + path;
  if (path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + path.substr(2);
  return path;
}

bool ReadEntry(const std::wstring& path, WIN32_FIND_DATAW* entry) {
  const std::wstring full = LongPathForm(path);
  FindHandle find(
      FindFirstFileExW(full.c_str(), FindExInfoBasic, entry, FindExSearchNameMatch, nullptr, 0));
  return find.Valid();
}

FolderReader::FolderReader(const std::wstring& folder) {
  const std::wstring pattern = LongPathForm(folder) + L"*";
  find_.Reset(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry_, FindExSearchNameMatch,
                               nullptr, FIND_FIRST_EX_LARGE_FETCH));
}

bool FolderReader::Next() {
  if (!find_) return false;
  for (;;) {
    if (first_) {
      first_ = false;
    } else if (!FindNextFileW(find_.Get(), &entry_)) {
      find_.Close();
      return false;
    }
    if (!IsDotEntry(entry_.cFileName)) return true;
  }
}

size_t FolderReader::nameLength() const {
  return std::wcslen(entry_.cFileName);
}

}  // namespace platform
