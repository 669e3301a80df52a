/*
 * Backs the definitions' tests with two helpers. The first is a flat map of every file and folder
 * under a root, with each file's content. The second is a set of known-folder values that all
 * point inside one scratch root. Comparing snapshots taken before and after a run shows exactly
 * what the run removed or changed.
 */
#include "definitions_fixture.h"

#include <vector>

#include "platform/handles.h"
#include "platform/text.h"
#include "support/scratch.h"

namespace definitions_testing {

Snapshot TakeSnapshot(const std::string& root) {
  Snapshot snapshot;
  // Walks with a stack of relative paths instead of recursion; the empty path stands for the root
  // itself.
  std::vector<std::string> pending{""};
  while (!pending.empty()) {
    const std::string relative = pending.back();
    pending.pop_back();
    const std::string folder = relative.empty() ? root : root + "\\" + relative;
    WIN32_FIND_DATAW data;
    platform::FindHandle find(FindFirstFileW(platform::Widen(folder + "\\*").c_str(), &data));
    // A folder that cannot be listed is skipped.
    if (!find) continue;
    do {
      const std::string name = platform::Narrow(data.cFileName);
      if (name == "." || name == "..") continue;
      const std::string path = relative.empty() ? name : relative + "\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        snapshot[path] = "<folder>";
        // Reparse-point folders are recorded but not entered, so the walk stays inside the root
        // and cannot loop.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) pending.push_back(path);
      } else {
        snapshot[path] = testing_support::ReadFile(root + "\\" + path);
      }
    } while (FindNextFileW(find.Get(), &data));
  }
  return snapshot;
}

definitions::Folders ProfileFolders(const std::string& root) {
  definitions::Folders folders;
  folders.Set("appdata", {root + "\\Roaming"});
  folders.Set("localappdata", {root + "\\Local"});
  folders.Set("locallowappdata", {root + "\\LocalLow"});
  folders.Set("userprofile", {root});
  folders.Set("documents", {root + "\\Documents"});
  folders.Set("temp", {root + "\\Local\\Temp"});
  // programfiles holds two folders, while programdata and commonappdata share one folder.
  folders.Set("programfiles", {root + "\\Program Files", root + "\\Program Files (x86)"});
  folders.Set("programdata", {root + "\\ProgramData"});
  folders.Set("commonappdata", {root + "\\ProgramData"});
  folders.Set("username", {"tester"});
  return folders;
}

}  // namespace definitions_testing
