/*
 * Builds the rows of the folder list from one path. RootLength finds the root part, which is "C:\"
 * or "\\server\share\". FolderListEntries makes one open row for the root and one for each folder
 * below it, each row one step deeper than the last. It then reads the last of those folders and
 * adds its sub-folders, sorted by name, as closed rows. CurrentFolderIndex picks the last open
 * row, and ParentFolder cuts off the last part without going above the root.
 */
#include "search/folder_list.h"

#include <algorithm>

#include "platform/folder_reader.h"
#include "platform/text.h"

namespace search {
namespace {

// The length of the root part: "C:\" or "\\server\share\".
size_t RootLength(const std::string& folder) {
  // Example: "\\srv\sh\a" finds the backslash after "srv" at 5 and the one after "sh" at 8, so the
  // root is "\\srv\sh\" (9). Without those backslashes the whole text is the root.
  if (folder.size() >= 3 && folder[1] == ':' && folder[2] == '\\') return 3;
  if (folder.rfind("\\\\", 0) == 0) {
    const size_t server = folder.find('\\', 2);
    if (server == std::string::npos) return folder.size();
    const size_t share = folder.find('\\', server + 1);
    return share == std::string::npos ? folder.size() : share + 1;
  }
  // A relative path, or "C:" without a backslash, has no root; FolderListEntries then returns an
  // empty list.
  return 0;
}

bool NameBefore(const FolderListEntry& a, const FolderListEntry& b) {
  return platform::LessNoCase(a.name, b.name);
}

}  // namespace

std::string ParentFolder(const std::string& folder) {
  const size_t root = RootLength(folder);
  if (folder.size() <= root) return folder;
  const size_t slash = folder.find_last_of('\\');
  if (slash == std::string::npos || slash < root) return folder.substr(0, root);
  // "C:\a\b" gives "C:\a". "C:\a" has its slash inside the root, so it gives "C:\".
  return slash + 1 <= root ? folder.substr(0, root) : folder.substr(0, slash);
}

std::vector<FolderListEntry> FolderListEntries(const std::string& folder) {
  std::vector<FolderListEntry> entries;
  const size_t root = RootLength(folder);
  if (root == 0) return entries;
  entries.push_back({folder.substr(0, root), folder.substr(0, root), 0, true});
  size_t start = root;
  while (start < folder.size()) {
    size_t end = folder.find('\\', start);
    if (end == std::string::npos) end = folder.size();
    // Skips the empty parts that doubled or trailing backslashes leave.
    if (end > start) {
      entries.push_back({folder.substr(0, end), folder.substr(start, end - start),
                         static_cast<int>(entries.size()), true});
    }
    start = end + 1;
  }

  const std::string& current = entries.back().path;
  const int depth = static_cast<int>(entries.size());
  std::wstring wide = platform::Widen(current);
  if (wide.back() != L'\\') wide += L'\\';
  std::vector<FolderListEntry> children;
  platform::FolderReader reader(wide);
  while (reader.Next()) {
    if (!reader.IsFolder()) continue;
    const std::optional<std::string> name = platform::NarrowExactly(reader.name());
    if (!name) continue;
    // The root already ends in a backslash, so a child reads "C:\Windows", not "C:\\Windows".
    const std::string separator = current.back() == '\\' ? "" : "\\";
    children.push_back({current + separator + *name, *name, depth, false});
  }
  std::sort(children.begin(), children.end(), NameBefore);
  entries.insert(entries.end(), children.begin(), children.end());
  return entries;
}

size_t CurrentFolderIndex(const std::vector<FolderListEntry>& entries) {
  size_t current = 0;
  // All open rows come before the children, so the last one is the current folder. An empty list
  // gives 0.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].open) current = i;
  }
  return current;
}

}  // namespace search
