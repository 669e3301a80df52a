#include "platform/shell_ops.h"

#include <shellapi.h>
#include <shlobj.h>

namespace platform {

RecycleBinContents QueryRecycleBin() {
  SHQUERYRBINFO info{};
  info.cbSize = sizeof(info);
  // The empty root means every drive's bin.
  if (FAILED(SHQueryRecycleBinA("", &info))) return {};
  return {static_cast<double>(info.i64Size), static_cast<double>(info.i64NumItems)};
}

bool EmptyRecycleBin(HWND owner) {
  return SUCCEEDED(SHEmptyRecycleBinA(owner, "", SHERB_NOCONFIRMATION));
}

bool ClearClipboard(HWND owner) {
  if (!OpenClipboard(owner)) return false;
  const bool emptied = EmptyClipboard() != FALSE;
  CloseClipboard();
  return emptied;
}

bool ClearRecentDocuments() {
  SetLastError(ERROR_SUCCESS);
  SHAddToRecentDocs(SHARD_PATHA, nullptr);
  return GetLastError() == ERROR_SUCCESS;
}

bool MoveToRecycleBin(const std::string& path) {
  if (path.empty()) return false;
  // A list of one name: the name, its NUL, and the NUL that ends the list.
  std::string from = path;
  from.push_back('\0');
  from.push_back('\0');
  SHFILEOPSTRUCTA operation{};
  operation.hwnd = nullptr;
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  // Where the bin cannot take the file (too large, a network drive) the shell
  // would destroy it without a word; the user asked for undo, so it asks.
  operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_WANTNUKEWARNING;
  return SHFileOperationA(&operation) == 0 && !operation.fAnyOperationsAborted;
}

}  // namespace platform
