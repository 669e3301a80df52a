// What the folder list of Search and Erase shows for a folder, as the classic
// folder list does: the drive root and every folder down to the current one,
// each open and one step further in, then the current folder's sub-folders,
// sorted by name without regard to case. A data model only: the window draws
// it.
//
// Folder texts are full paths without a trailing backslash, except at a drive
// root ("C:\"). Sub-folders whose names the ANSI code page cannot spell are
// left out, as no ANSI path could open them. A folder that cannot be read
// shows no sub-folders.
#pragma once

#include <string>
#include <vector>

namespace search {

struct FolderListEntry {
  std::string path;   // full path
  std::string name;   // as shown: "C:\" for the root, else the folder's name
  int depth = 0;      // 0 for the root
  bool open = false;  // the current folder or one above it
  bool operator==(const FolderListEntry&) const = default;
};

std::vector<FolderListEntry> FolderListEntries(const std::string& folder);

// The index of the current folder in FolderListEntries(folder).
size_t CurrentFolderIndex(const std::vector<FolderListEntry>& entries);

// The folder above, or the text itself at a root.
std::string ParentFolder(const std::string& folder);

}  // namespace search
