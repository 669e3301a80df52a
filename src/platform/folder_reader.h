// Reading one folder's entries, once, as fast as the platform allows
// (FindFirstFileExW with basic information and large fetches): name,
// attributes, size and last-write time of every entry except "." and "..".
//
// Folders are wide paths ending in a backslash. A folder too long for the
// classic limit is read through its "\\?\" form, so deep trees stay
// reachable. A folder that cannot be read (missing, access denied, device not
// ready) reads as empty; nothing here throws or shows a message.
#pragma once

#include <string>

#include "platform/handles.h"

namespace platform {

class FolderReader {
 public:
  explicit FolderReader(const std::wstring& folder);
  FolderReader(const FolderReader&) = delete;
  FolderReader& operator=(const FolderReader&) = delete;

  // Moves to the next entry; false when there is none.
  bool Next();

  const wchar_t* name() const { return entry_.cFileName; }
  size_t nameLength() const;
  DWORD attributes() const { return entry_.dwFileAttributes; }
  bool IsFolder() const { return (entry_.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
  // A junction, symbolic link or mount point: never entered by a walk.
  bool IsLink() const { return (entry_.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
  ULONGLONG size() const {
    return (static_cast<ULONGLONG>(entry_.nFileSizeHigh) << 32) | entry_.nFileSizeLow;
  }
  const FILETIME& lastWriteTime() const { return entry_.ftLastWriteTime; }

 private:
  FindHandle find_;
  WIN32_FIND_DATAW entry_{};
  bool first_ = true;
};

// The entry a path names, as a folder listing shows it (its name as stored,
// whatever case the path used); false when there is none. The path must not
// hold wildcards: the platform would take it as a pattern.
bool ReadEntry(const std::wstring& path, WIN32_FIND_DATAW* entry);

// The "\\?\" form of a full path (drive or UNC) when it is too long for the
// classic limit; other texts come back unchanged.
std::wstring LongPathForm(const std::wstring& path);

}  // namespace platform
