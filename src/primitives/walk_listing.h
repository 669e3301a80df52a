// Folder listing shared by the walks (erase_walk.cpp) and pattern erasure
// (pattern_erase.cpp). Internal to allerase.
#pragma once

#include <string>

#include "platform/handles.h"
#include "platform/win.h"
#include "primitives/allerase.h"

namespace allerase::walk {

inline bool IsFolder(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
inline bool IsLink(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
inline bool IsDots(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// Calls visit(findData, fullPath) for each entry of one folder but "." and "..".
// The attributes and size come with the listing, so a walk costs one listing
// per folder and nothing more per file than what it does to the file. A
// Cancel ends the listing at the next entry.
template <typename Visit>
void ListFolder(const std::wstring& folder, Visit&& visit) {
  std::wstring path = folder + L"\\*";
  WIN32_FIND_DATAW data;
  platform::FindHandle find(FindFirstFileExW(path.c_str(), FindExInfoBasic, &data,
                                             FindExSearchNameMatch, nullptr,
                                             FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return;
  const size_t base = folder.size() + 1;
  do {
    if (IsDots(data.cFileName)) continue;
    path.resize(base);
    path += data.cFileName;
    visit(static_cast<const WIN32_FIND_DATAW&>(data), static_cast<const std::wstring&>(path));
  } while (!CancelRequested() && FindNextFileW(find.Get(), &data));
}

}  // namespace allerase::walk
