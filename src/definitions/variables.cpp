/*
 * Builds a table from lower-cased variable names to folder lists and expands %Variable% paths
 * against it. SystemFolders fills the table from the shell's known-folder API. Resolve then forms
 * every combination of the folders each variable stands for, so a path with two variables of two
 * folders each yields four paths. Set and Find both lower-case the name, so %AppData% and
 * %APPDATA% reach the same list.
 */
#include "definitions/variables.h"

#include <shlobj.h>

#include "platform/text.h"
#include "platform/win.h"

namespace definitions {
namespace {

// KF_FLAG_DONT_VERIFY asks for the path without checking that the folder exists. A failed call
// leaves the result empty, and CoTaskMemFree accepts the null pointer left in that case. Trailing
// backslashes are stripped, but a drive root such as "C:\" keeps its own.
std::string KnownFolder(const KNOWNFOLDERID& id) {
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path) {
    folder = platform::Narrow(path);
  }
  CoTaskMemFree(path);
  while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

// Folders are compared without regard to case, so where two known folders are the same path the
// list holds it once, and Resolve yields no duplicate paths. Empty folders are never added.
void AddUnique(std::vector<std::string>& folders, const std::string& folder) {
  if (folder.empty()) return;
  for (const std::string& known : folders) {
    if (platform::EqualsNoCase(known, folder)) return;
  }
  folders.push_back(folder);
}

// An empty folder becomes an empty list, which Find reports as null, so any path using that
// variable resolves to nothing.
std::vector<std::string> One(const std::string& folder) {
  if (folder.empty()) return {};
  return {folder};
}

}  // namespace

void Folders::Set(const std::string& name, std::vector<std::string> folders) {
  folders_[platform::ToLowerAscii(name)] = std::move(folders);
}

const std::vector<std::string>* Folders::Find(const std::string& name) const {
  const auto found = folders_.find(platform::ToLowerAscii(name));
  if (found == folders_.end() || found->second.empty()) return nullptr;
  return &found->second;
}

// `paths` starts as one empty path, and each literal run is appended to every path. Example:
// "%ProgramFiles%\App" with folders P1 and P2 becomes "P1\App" and "P2\App". An unclosed %, or a
// variable with no folders (including the empty name from "%%"), makes the whole result empty.
std::vector<std::string> Folders::Resolve(const std::string& text) const {
  std::vector<std::string> paths{""};
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('%', at);
    const std::string literal = text.substr(at, open == std::string::npos ? open : open - at);
    for (std::string& path : paths) path += literal;
    if (open == std::string::npos) break;
    const size_t close = text.find('%', open + 1);
    if (close == std::string::npos) return {};
    const std::vector<std::string>* folders = Find(text.substr(open + 1, close - open - 1));
    if (!folders) return {};
    std::vector<std::string> next;
    for (const std::string& path : paths) {
      for (const std::string& folder : *folders) next.push_back(path + folder);
    }
    paths = std::move(next);
    at = close + 1;
  }
  for (std::string& path : paths) {
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
  }
  return paths;
}

Folders SystemFolders() {
  Folders folders;
  const std::string roaming = KnownFolder(FOLDERID_RoamingAppData);
  const std::string local = KnownFolder(FOLDERID_LocalAppData);
  const std::string programData = KnownFolder(FOLDERID_ProgramData);
  const std::string windows = KnownFolder(FOLDERID_Windows);
  folders.Set("appdata", One(roaming));
  folders.Set("localappdata", One(local));
  folders.Set("locallowappdata", One(KnownFolder(FOLDERID_LocalAppDataLow)));
  folders.Set("userprofile", One(KnownFolder(FOLDERID_Profile)));
  folders.Set("documents", One(KnownFolder(FOLDERID_Documents)));
  folders.Set("music", One(KnownFolder(FOLDERID_Music)));
  folders.Set("pictures", One(KnownFolder(FOLDERID_Pictures)));
  folders.Set("video", One(KnownFolder(FOLDERID_Videos)));
  folders.Set("public", One(KnownFolder(FOLDERID_Public)));
  folders.Set("programdata", One(programData));
  folders.Set("commonappdata", One(programData));
  std::vector<std::string> programFiles;
  AddUnique(programFiles, KnownFolder(FOLDERID_ProgramFilesX64));
  AddUnique(programFiles, KnownFolder(FOLDERID_ProgramFiles));
  AddUnique(programFiles, KnownFolder(FOLDERID_ProgramFilesX86));
  folders.Set("programfiles", programFiles);
  std::vector<std::string> common;
  AddUnique(common, KnownFolder(FOLDERID_ProgramFilesCommonX64));
  AddUnique(common, KnownFolder(FOLDERID_ProgramFilesCommon));
  AddUnique(common, KnownFolder(FOLDERID_ProgramFilesCommonX86));
  folders.Set("commonprogramfiles", common);
  folders.Set("windir", One(windows));
  // The Windows folder "C:\Windows" gives "C:". A Windows folder not starting with a drive letter
  // gives no drive, so %SystemDrive% resolves to nothing.
  folders.Set("systemdrive", One(windows.size() >= 2 && windows[1] == ':' ? windows.substr(0, 2)
                                                                          : std::string()));
  folders.Set("temp", One(local.empty() ? std::string() : local + "\\Temp"));
  // On success GetUserNameW counts the terminator in `length`, hence `length - 1`. If the call
  // fails, %UserName% stays unset and resolves to nothing.
  wchar_t user[257];
  DWORD length = 257;
  if (GetUserNameW(user, &length) && length > 1) {
    folders.Set("username", {platform::Narrow(std::wstring_view(user, length - 1))});
  }
  return folders;
}

}  // namespace definitions
