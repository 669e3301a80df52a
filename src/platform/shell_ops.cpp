#include "platform/shell_ops.h"

#include <vector>

#include <shellapi.h>
#include <shlobj.h>

#include "platform/exports.h"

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

namespace {

std::string UnixEnvironment(const char* name) {
  const DWORD needed = GetEnvironmentVariableA(name, nullptr, 0);
  if (needed == 0) return {};
  std::string value(needed, '\0');
  const DWORD length = GetEnvironmentVariableA(name, value.data(), needed);
  value.resize(length < needed ? length : 0);
  return value;
}

using DosName = WCHAR* (*)(const char*);

// Wine's own converter from a host path to a name this process can open;
// nullptr on Windows.
DosName WineDosName() {
  return ExportOf<DosName>("kernel32.dll", "wine_get_dos_file_name");
}

// The host folder that holds Wine's trash, as XDG names it.
std::string XdgDataFolder() {
  std::string data = UnixEnvironment("XDG_DATA_HOME");
  if (data.empty() || data[0] != '/') {
    const std::string home = UnixEnvironment("HOME");
    if (home.empty() || home[0] != '/') return {};
    data = home + "/.local/share";
  }
  return data;
}

std::wstring DosFolder(DosName dosName, const std::string& folder) {
  WCHAR* dos = dosName(folder.c_str());
  if (!dos) return {};
  std::wstring name = dos;
  HeapFree(GetProcessHeap(), 0, dos);
  return name;
}

}  // namespace

void EnsureRecycleBin() {
  const DosName dosName = WineDosName();
  if (!dosName) return;  // Windows: the shell makes its bins itself
  const std::string data = XdgDataFolder();
  if (data.empty()) return;
  std::vector<std::string> folders;
  for (size_t at = data.find('/', 1); at != std::string::npos; at = data.find('/', at + 1)) {
    folders.push_back(data.substr(0, at));
  }
  folders.push_back(data);
  folders.push_back(data + "/Trash");
  folders.push_back(data + "/Trash/files");
  folders.push_back(data + "/Trash/info");
  for (const std::string& folder : folders) {
    const std::wstring dos = DosFolder(dosName, folder);
    if (!dos.empty()) CreateDirectoryW(dos.c_str(), nullptr);
  }
}

std::wstring WineTrashFolder() {
  const DosName dosName = WineDosName();
  const std::string data = dosName ? XdgDataFolder() : std::string();
  return data.empty() ? std::wstring() : DosFolder(dosName, data + "/Trash");
}

bool MoveToRecycleBin(const std::string& path) {
  if (path.empty()) return false;
  EnsureRecycleBin();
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
