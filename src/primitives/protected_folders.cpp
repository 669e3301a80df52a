#include "primitives/protected_folders.h"

#include <shlobj.h>
#include <winternl.h>

#include <knownfolders.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/handles.h"
#include "primitives/erase_walk.h"

namespace allerase::walk {
namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kUnixPrefix = L"\\\\?\\unix";

bool IsSlash(wchar_t c) {
  return c == L'\\' || c == L'/';
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view start) {
  return text.size() >= start.size() &&
         CompareStringOrdinal(text.data(), static_cast<int>(start.size()), start.data(),
                              static_cast<int>(start.size()), TRUE) == CSTR_EQUAL;
}

void TrimSlashes(std::wstring& path) {
  while (!path.empty() && IsSlash(path.back())) path.pop_back();
}

// Whether `inner` is `outer` or lies below it.
bool IsAtOrBelow(std::wstring_view inner, std::wstring_view outer) {
  if (outer.empty() || !StartsWithNoCase(inner, outer)) return false;
  return inner.size() == outer.size() || IsSlash(inner[outer.size()]);
}

// A long-form path that names a whole drive, share or, under Wine, the host's
// root: nothing of it may be erased.
bool IsRoot(std::wstring_view path) {
  std::wstring_view rest = path;
  if (!StartsWithNoCase(rest, kLongPrefix)) return false;
  rest.remove_prefix(kLongPrefix.size());
  while (!rest.empty() && IsSlash(rest.back())) rest.remove_suffix(1);
  if (rest.size() <= 2) return true;  // "C:" (or nothing at all)
  if (StartsWithNoCase(rest, L"UNC\\")) {
    // "UNC\server\share" and anything shorter.
    size_t separators = 0;
    for (wchar_t c : rest) separators += IsSlash(c);
    return separators <= 2;
  }
  return CompareStringOrdinal(rest.data(), static_cast<int>(rest.size()), L"unix", 4, TRUE) ==
         CSTR_EQUAL;
}

// The long, normalised form of a folder given in any full form; empty for
// what is not a full path (a failed read, a relative name).
std::wstring LongForm(std::wstring path) {
  if (StartsWithNoCase(path, kLongPrefix)) {
    TrimSlashes(path);
    return path;
  }
  const bool drive = path.size() >= 3 && path[1] == L':' && IsSlash(path[2]);
  const bool unc = path.size() >= 3 && IsSlash(path[0]) && IsSlash(path[1]) && path[2] != L'?' &&
                   path[2] != L'.';
  if (!drive && !unc) return {};
  std::wstring full = FullPath(path);
  if (full.empty()) return {};
  TrimSlashes(full);
  if (unc) return std::wstring(kLongPrefix) + L"UNC" + full.substr(1);
  return std::wstring(kLongPrefix) + full;
}

std::wstring Environment(const wchar_t* name) {
  const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
  if (needed == 0) return {};
  std::wstring value(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), needed);
  value.resize(length < needed ? length : 0);
  return value;
}

std::wstring Expanded(const std::wstring& text) {
  const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (needed == 0) return {};
  std::wstring value(needed, L'\0');
  const DWORD length = ExpandEnvironmentStringsW(text.c_str(), value.data(), needed);
  if (length == 0 || length > needed) return {};
  value.resize(length - 1);
  return value;
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path) {
    folder = path;
  }
  CoTaskMemFree(path);
  return folder;
}

std::wstring RegistryFolder(HKEY root, const wchar_t* subkey, const wchar_t* name) {
  platform::RegKey key;
  if (RegOpenKeyExW(root, subkey, 0, KEY_QUERY_VALUE, key.Receive()) != ERROR_SUCCESS) return {};
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key.Get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0) {
    return {};
  }
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                       &size) != ERROR_SUCCESS) {
    return {};
  }
  value.resize(wcsnlen(value.c_str(), size / sizeof(wchar_t)));
  return type == REG_EXPAND_SZ ? Expanded(value) : value;
}

struct ProtectedName {
  std::wstring folder;
  Protection protection;
};

// Every folder the rule protects, as the system, the environment and the
// user's shell folders name them. Several sources for each: a test or a
// relocated profile may set the environment apart from the system's own
// answer, and the pass reads both. The system's folders come first.
std::vector<ProtectedName> ProtectedNames() {
  std::vector<ProtectedName> names;
  const auto system = [&](std::wstring folder) {
    names.push_back({std::move(folder), Protection::System});
  };
  const auto user = [&](std::wstring folder) {
    names.push_back({std::move(folder), Protection::UserFolder});
  };
  wchar_t buffer[MAX_PATH + 1];
  UINT length = GetWindowsDirectoryW(buffer, MAX_PATH);
  if (length > 0 && length <= MAX_PATH) system(std::wstring(buffer, length));
  length = GetSystemWindowsDirectoryW(buffer, MAX_PATH);
  if (length > 0 && length <= MAX_PATH) system(std::wstring(buffer, length));

  for (const wchar_t* variable : {L"SystemRoot", L"windir", L"ProgramFiles", L"ProgramFiles(x86)",
                                  L"ProgramW6432", L"ProgramData", L"ALLUSERSPROFILE"}) {
    system(Environment(variable));
  }
  for (REFKNOWNFOLDERID id :
       {FOLDERID_Windows, FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86, FOLDERID_ProgramFilesX64,
        FOLDERID_ProgramData, FOLDERID_UserProfiles}) {
    system(KnownFolder(id));
  }
  system(RegistryFolder(HKEY_LOCAL_MACHINE,
                        L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList",
                        L"ProfilesDirectory"));

  user(Environment(L"USERPROFILE"));
  user(Environment(L"HOMEDRIVE") + Environment(L"HOMEPATH"));
  for (REFKNOWNFOLDERID id : {FOLDERID_Profile, FOLDERID_Documents, FOLDERID_Desktop}) {
    user(KnownFolder(id));
  }
  // Documents and Desktop as the pass reads them: from the user's shell
  // folders, with the environment's profile.
  constexpr const wchar_t* kShellFolders[] = {
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"};
  for (const wchar_t* subkey : kShellFolders) {
    for (const wchar_t* value : {L"Personal", L"Desktop"}) {
      user(RegistryFolder(HKEY_CURRENT_USER, subkey, value));
    }
  }
  return names;
}

}  // namespace

std::wstring FinalPath(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) break;
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length + 1);
  }
  // Wine answers nothing for a path longer than MAX_PATH, whatever the
  // buffer; the object's own name ("\??\C:\...") says the same thing there.
  // On Windows that name is a device path, which is no answer here.
  std::vector<unsigned char> buffer(sizeof(OBJECT_NAME_INFORMATION) + 65536);
  ULONG got = 0;
  if (NtQueryObject(handle, ObjectNameInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                    &got) < 0) {
    return {};
  }
  const auto* info = reinterpret_cast<const OBJECT_NAME_INFORMATION*>(buffer.data());
  const std::wstring_view name(info->Name.Buffer, info->Name.Length / sizeof(wchar_t));
  constexpr std::wstring_view kObjectPrefix =
      L"\\?"
      L"?\\";  // apart: no trigraph
  if (!name.starts_with(kObjectPrefix)) return {};
  return std::wstring(kLongPrefix) + std::wstring(name.substr(kObjectPrefix.size()));
}

std::wstring FinalFolderPath(const std::wstring& folder) {
  platform::FileHandle handle(CreateFileW(
      folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return {};
  std::wstring path = FinalPath(handle.Get());
  // A root keeps its backslash ("\\?\C:\"); nothing else has one.
  TrimSlashes(path);
  return path;
}

bool SamePath(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

Protection ProtectionOf(const std::wstring& folder) {
  const std::wstring written = LongForm(folder);
  if (written.empty() || IsRoot(written)) return Protection::System;
  const std::wstring real = FinalFolderPath(written);
  if (!real.empty() && IsRoot(real)) return Protection::System;

  const auto contains = [&](const std::wstring& inner) {
    return IsAtOrBelow(inner, written) || (!real.empty() && IsAtOrBelow(inner, real));
  };
  Protection found = Protection::None;
  // Many sources name the same folder; each is opened once.
  std::vector<std::wstring> seen;
  for (const ProtectedName& name : ProtectedNames()) {
    // System folders come first: once a user folder is held, no later name
    // can change the answer.
    if (found == Protection::UserFolder && name.protection == Protection::UserFolder) break;
    const std::wstring protectedWritten = LongForm(name.folder);
    if (protectedWritten.empty()) continue;
    bool again = false;
    for (const std::wstring& earlier : seen) again = again || SamePath(earlier, protectedWritten);
    if (again) continue;
    seen.push_back(protectedWritten);
    bool hit = contains(protectedWritten);
    if (!hit) {
      const std::wstring protectedReal = FinalFolderPath(protectedWritten);
      hit = !protectedReal.empty() && contains(protectedReal);
    }
    if (!hit) continue;
    if (name.protection == Protection::System) return Protection::System;
    found = Protection::UserFolder;
  }
  return found;
}

}  // namespace allerase::walk
