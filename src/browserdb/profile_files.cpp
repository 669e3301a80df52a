/*
 * Collects every file with exactly the given name under a folder, walking its subfolders
 * depth-first with an explicit stack. Protected folders, folders that cannot be resolved and
 * reparse points are never entered or returned.
 */
#include "browserdb/profile_files.h"

#include "platform/text.h"
#include "platform/win.h"
#include "primitives/allerase.h"
#include "primitives/erase_walk.h"

namespace browserdb {

std::vector<std::string> FindNamedFiles(const std::string& folder, const std::string& fileName) {
  std::vector<std::string> found;
  if (allerase::IsProtectedFolder(folder)) return found;
  const std::optional<std::wstring> start = allerase::walk::ResolveFolder(folder);
  if (!start) return found;
  const std::wstring name = platform::Widen(fileName);
  // A stack: the last folder pushed is the next one listed.
  std::vector<std::wstring> pending{*start};
  while (!pending.empty()) {
    const std::wstring current = pending.back();
    pending.pop_back();
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW((current + L"\\*").c_str(), FindExInfoBasic, &data,
                                   FindExSearchNameMatch, nullptr, 0);
    // A folder that cannot be listed is skipped without an error.
    if (find == INVALID_HANDLE_VALUE) continue;
    std::vector<std::wstring> subfolders;
    do {
      const std::wstring entry = data.cFileName;
      // A `continue` inside the do-while still reaches FindNextFileW in the condition.
      if (entry == L"." || entry == L"..") continue;
      // A link leads elsewhere: neither entered nor taken.
      if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
      const std::wstring path = current + L"\\" + entry;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        subfolders.push_back(path);
      } else if (entry == name) {
        found.push_back(platform::Narrow(allerase::walk::DisplayPath(path)));
      }
    } while (FindNextFileW(find, &data));
    FindClose(find);
    // Pushed in reverse so the first subfolder listed is popped next; e.g. A and B go on as B, A,
    // and A is walked first.
    pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
  }
  return found;
}

}  // namespace browserdb
