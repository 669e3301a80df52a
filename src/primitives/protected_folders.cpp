#include "primitives/protected_folders.h"

#include <shlobj.h>

#include <knownfolders.h>

#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

#include "platform/handles.h"
#include "platform/text.h"
#include "primitives/erase_walk.h"
#include "primitives/final_path.h"

namespace allerase {
namespace walk {
namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";

bool IsSlash(wchar_t c) {
  return c == L'\\' || c == L'/';
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view start) {
  return text.size() >= start.size() && SamePath(text.substr(0, start.size()), start);
}

// Whether `inner` is `outer` or lies below it.
bool IsAtOrBelow(std::wstring_view inner, std::wstring_view outer) {
  if (outer.empty() || !StartsWithNoCase(inner, outer)) return false;
  return inner.size() == outer.size() || IsSlash(inner[outer.size()]);
}

// The first name below `outer` on the way to `inner` (which lies below it),
// and whether it is the last one: "C:\W\System32\x" below "C:\W" gives
// "System32", false.
struct Step {
  std::wstring_view name;
  bool last;
};
Step StepBelow(std::wstring_view inner, std::wstring_view outer) {
  std::wstring_view rest = inner.substr(outer.size() + 1);
  const size_t slash = rest.find(L'\\');
  return {rest.substr(0, slash), slash == std::wstring_view::npos};
}

// A long-form path that names a whole drive or share: nothing of it may be
// erased wholesale, and no tree may be walked from it.
bool IsRoot(std::wstring_view path) {
  std::wstring_view rest = path;
  if (!StartsWithNoCase(rest, kLongPrefix)) return false;
  rest.remove_prefix(kLongPrefix.size());
  while (!rest.empty() && IsSlash(rest.back())) rest.remove_suffix(1);
  if (rest.size() <= 2) return true;  // "C:" (or nothing at all)
  if (StartsWithNoCase(rest, L"UNC\\")) {
    size_t separators = 0;
    for (wchar_t c : rest) separators += IsSlash(c);
    return separators <= 2;  // "UNC\server\share" and anything shorter
  }
  return SamePath(rest, L"unix");
}

// The long, normalised form of a folder given in any full form ("..", ".",
// forward slashes, trailing dots and blanks settled, short names made long
// where the folder exists); empty for what is not a full path.
std::wstring LongForm(const std::wstring& path) {
  std::wstring full;
  if (StartsWithNoCase(path, kLongPrefix)) {
    full = path;
  } else {
    const bool drive = path.size() >= 3 && path[1] == L':' && IsSlash(path[2]);
    const bool unc = path.size() >= 3 && IsSlash(path[0]) && IsSlash(path[1]) && path[2] != L'?' &&
                     path[2] != L'.';
    if (!drive && !unc) return {};
    full = FullPath(path);
    if (full.empty()) return {};
    // The file system drops dots and blanks at the end of a name written
    // this way ("System32." is System32); compare what it would open.
    std::wstring trimmed;
    for (size_t start = 0; start <= full.size();) {
      size_t end = full.find(L'\\', start);
      if (end == std::wstring::npos) end = full.size();
      std::wstring name = full.substr(start, end - start);
      if (start > 0) {
        while (!name.empty() && (name.back() == L'.' || name.back() == L' ')) name.pop_back();
      }
      if (start > 0) trimmed += L'\\';
      trimmed += name;
      start = end + 1;
    }
    full = trimmed;
    full = unc ? std::wstring(kLongPrefix) + L"UNC" + full.substr(1)
               : std::wstring(kLongPrefix) + full;
  }
  const DWORD needed = GetLongPathNameW(full.c_str(), nullptr, 0);
  if (needed > 0) {
    std::wstring longer(needed, L'\0');
    const DWORD length = GetLongPathNameW(full.c_str(), longer.data(), needed);
    if (length > 0 && length < needed) full.assign(longer.data(), length);
  }
  while (full.size() > kLongPrefix.size() + 3 && IsSlash(full.back())) full.pop_back();
  return full;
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

enum class Role {
  Windows,     // the Windows folder
  Programs,    // a Program Files folder, ProgramData
  Users,       // the folder that holds every profile
  Public,      // the Public profile
  Profile,     // the user's own profile
  UserFolder,  // a folder Windows keeps in the profile, an application-data root
};

// A protected folder as written by one of its sources and where it lives.
struct Place {
  Role role;
  std::wstring written;
  std::wstring real;
  std::wstring_view which;  // a user folder's name ("Favorites"); empty when not known
};

// Each place is named by several sources: a test or a relocated profile may
// set the environment apart from the system's own answer, and the pass reads
// both.
// A protected folder's two forms cost a few requests to the file system;
// one pass asks the rule hundreds of times, so the forms of each name are
// kept for two seconds (the names themselves are read every time: a changed
// environment counts at once).
struct Forms {
  std::wstring written;
  std::wstring real;
};
const Forms& FormsOf(const std::wstring& folder) {
  struct Cache {
    std::map<std::wstring, Forms> forms;
    ULONGLONG since = 0;
  };
  thread_local Cache cache;
  const ULONGLONG now = GetTickCount64();
  if (now - cache.since > 2000) {
    cache.forms.clear();
    cache.since = now;
  }
  const auto found = cache.forms.find(folder);
  if (found != cache.forms.end()) return found->second;
  Forms forms{LongForm(folder), {}};
  if (!forms.written.empty()) forms.real = FinalFolderPath(forms.written);
  return cache.forms.emplace(folder, std::move(forms)).first->second;
}

std::vector<Place> Places() {
  std::vector<Place> places;
  const auto add = [&](Role role, const std::wstring& folder, std::wstring_view which = {}) {
    if (folder.empty()) return;
    const Forms& forms = FormsOf(folder);
    if (forms.written.empty() || IsRoot(forms.written)) return;
    for (const Place& place : places) {
      if (place.role == role && SamePath(place.written, forms.written) && place.which == which) {
        return;
      }
    }
    places.push_back({role, forms.written, forms.real, which});
  };
  wchar_t buffer[MAX_PATH + 1];
  UINT length = GetWindowsDirectoryW(buffer, MAX_PATH);
  if (length > 0 && length <= MAX_PATH) add(Role::Windows, std::wstring(buffer, length));
  length = GetSystemWindowsDirectoryW(buffer, MAX_PATH);
  if (length > 0 && length <= MAX_PATH) add(Role::Windows, std::wstring(buffer, length));
  add(Role::Windows, Environment(L"SystemRoot"));
  add(Role::Windows, Environment(L"windir"));
  add(Role::Windows, KnownFolder(FOLDERID_Windows));

  for (const wchar_t* variable : {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432",
                                  L"ProgramData", L"ALLUSERSPROFILE"}) {
    add(Role::Programs, Environment(variable));
  }
  for (REFKNOWNFOLDERID id : {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86,
                              FOLDERID_ProgramFilesX64, FOLDERID_ProgramData}) {
    add(Role::Programs, KnownFolder(id));
  }

  add(Role::Users, KnownFolder(FOLDERID_UserProfiles));
  add(Role::Users, RegistryFolder(HKEY_LOCAL_MACHINE,
                                  L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList",
                                  L"ProfilesDirectory"));
  add(Role::Public, KnownFolder(FOLDERID_Public));
  add(Role::Public, Environment(L"PUBLIC"));

  std::vector<std::wstring> profiles = {Environment(L"USERPROFILE"),
                                        Environment(L"HOMEDRIVE") + Environment(L"HOMEPATH"),
                                        KnownFolder(FOLDERID_Profile)};
  for (const std::wstring& profile : profiles) {
    add(Role::Profile, profile);
    if (profile.empty()) continue;
    for (const wchar_t* name :
         {L"Documents", L"Desktop", L"Downloads", L"Pictures", L"Music", L"Videos", L"Favorites",
          L"Links", L"Saved Games", L"Contacts", L"Searches", L"OneDrive", L"AppData\\Roaming",
          L"AppData\\Local", L"AppData\\LocalLow"}) {
      add(Role::UserFolder, profile + L"\\" + name, name);
    }
  }
  add(Role::UserFolder, KnownFolder(FOLDERID_Favorites), L"Favorites");
  add(Role::UserFolder, KnownFolder(FOLDERID_Downloads), L"Downloads");
  add(Role::UserFolder, KnownFolder(FOLDERID_Documents), L"Documents");
  add(Role::UserFolder, KnownFolder(FOLDERID_Desktop), L"Desktop");
  for (REFKNOWNFOLDERID id :
       {FOLDERID_Pictures, FOLDERID_Music, FOLDERID_Videos, FOLDERID_Links, FOLDERID_SavedGames,
        FOLDERID_Contacts, FOLDERID_SavedSearches, FOLDERID_SkyDrive, FOLDERID_RoamingAppData,
        FOLDERID_LocalAppData, FOLDERID_LocalAppDataLow}) {
    add(Role::UserFolder, KnownFolder(id));
  }
  for (const wchar_t* variable : {L"APPDATA", L"LOCALAPPDATA", L"OneDrive"}) {
    add(Role::UserFolder, Environment(variable));
  }
  // The user's folders as the pass reads them: from the user's shell folders.
  constexpr const wchar_t* kShellFolders[] = {
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"};
  for (const wchar_t* subkey : kShellFolders) {
    add(Role::UserFolder, RegistryFolder(HKEY_CURRENT_USER, subkey, L"Personal"), L"Documents");
    add(Role::UserFolder, RegistryFolder(HKEY_CURRENT_USER, subkey, L"Desktop"), L"Desktop");
    for (const wchar_t* value :
         {L"My Pictures", L"My Music", L"My Video", L"AppData", L"Local AppData"}) {
      add(Role::UserFolder, RegistryFolder(HKEY_CURRENT_USER, subkey, value));
    }
    add(Role::UserFolder, RegistryFolder(HKEY_CURRENT_USER, subkey, L"Favorites"), L"Favorites");
    add(Role::UserFolder,
        RegistryFolder(HKEY_CURRENT_USER, subkey, L"{374DE290-123F-4565-9164-39C4925E467B}"),
        L"Downloads");
  }
  return places;
}

// The Windows folder's system areas: nothing below them is ever erased.
bool IsSystemArea(std::wstring_view name) {
  for (std::wstring_view area : {L"System32", L"SysWOW64", L"WinSxS", L"servicing", L"Boot",
                                 L"Fonts", L"INF", L"drivers", L"assembly", L"Microsoft.NET"}) {
    if (SamePath(name, area)) return true;
  }
  return false;
}

// The folders of the Windows folder that the catalogue cleans.
bool IsCleanedWindowsFolder(std::wstring_view name) {
  return SamePath(name, L"Temp");
}

const char* Noun(Role role) {
  switch (role) {
    case Role::Windows:
      return "Windows folder";
    case Role::Programs:
      return "program folder";
    case Role::Users:
      return "users folder";
    case Role::Public:
    case Role::UserFolder:
      return "user folder";
    case Role::Profile:
      return "profile";
  }
  return "protected folder";
}

// The folder under judgement, in the forms it is compared in.
struct Judged {
  std::wstring written;
  std::wstring real;  // empty when it does not exist

  template <typename Test>
  bool Any(const Place& place, Test&& test) const {
    for (const std::wstring* folder : {&written, &real}) {
      if (folder->empty()) continue;
      for (const std::wstring* other : {&place.written, &place.real}) {
        if (!other->empty() && test(*folder, *other)) return true;
      }
    }
    return false;
  }
  bool AtOrAbove(const Place& place) const {
    return Any(place,
               [](const std::wstring& f, const std::wstring& p) { return IsAtOrBelow(p, f); });
  }
  bool AtOrBelow(const Place& place) const {
    return Any(place,
               [](const std::wstring& f, const std::wstring& p) { return IsAtOrBelow(f, p); });
  }
  bool Is(const Place& place) const {
    return Any(place, [](const std::wstring& f, const std::wstring& p) { return SamePath(f, p); });
  }
  // Whether some form lies strictly below the place and `test` holds for the
  // first step on the way.
  template <typename StepTest>
  bool Below(const Place& place, StepTest&& test) const {
    return Any(place, [&](const std::wstring& f, const std::wstring& p) {
      return f.size() > p.size() && IsAtOrBelow(f, p) && test(StepBelow(f, p));
    });
  }
};

std::optional<std::string> AnyErasureRefusal(const Judged& folder, const std::vector<Place>& places,
                                             Erasure erasure) {
  for (const Place& place : places) {
    if (place.role == Role::Windows) {
      if (folder.Below(place, [](Step step) { return IsSystemArea(step.name); })) {
        return "system folder";
      }
      if (erasure == Erasure::NamedInFolder && folder.Is(place)) return "system folder";
      if (erasure == Erasure::NamedInTree && folder.AtOrAbove(place)) return "holds system folders";
    }
    if (place.role == Role::Users) {
      if (erasure == Erasure::NamedInTree && folder.AtOrAbove(place)) {
        return "holds other users' profiles";
      }
      if (!folder.Below(place, [](Step) { return true; })) continue;
      bool own = false;
      for (const Place& mine : places) {
        own = own ||
              ((mine.role == Role::Profile || mine.role == Role::Public) && folder.AtOrBelow(mine));
      }
      if (!own) return "another user's profile";
    }
  }
  return std::nullopt;
}

std::optional<std::string> WholesaleRefusal(const Judged& folder, const std::vector<Place>& places,
                                            std::wstring_view spared) {
  // The place itself first, then the folders the rule keeps inside places,
  // then what lies above one: each answer names the nearest reason.
  for (const Place& place : places) {
    const bool isSpared =
        !spared.empty() && place.role == Role::UserFolder && place.which == spared;
    if (folder.Is(place) && !isSpared) return Noun(place.role);
  }
  const auto direct = [](Step step) { return step.last; };
  for (const Place& place : places) {
    switch (place.role) {
      case Role::Windows:
        if (folder.Below(place, [](Step step) { return !IsCleanedWindowsFolder(step.name); })) {
          return "Windows folder";
        }
        break;
      case Role::Programs:
        if (folder.Below(place, direct)) return "program folder";
        break;
      case Role::Users:
        if (folder.Below(place, direct)) return "profile";
        break;
      case Role::Public:
        if (folder.Below(place, direct)) return "user folder";
        break;
      case Role::Profile:
      case Role::UserFolder:
        break;
    }
  }
  for (const Place& place : places) {
    if (folder.AtOrAbove(place) && !folder.Is(place)) {
      return std::string("holds a ") + Noun(place.role);
    }
  }
  return std::nullopt;
}

}  // namespace

bool KeepsOwnFiles(const std::wstring& folder) {
  Judged judged{LongForm(folder), {}};
  if (judged.written.empty()) return true;
  judged.real = FinalFolderPath(judged.written);
  for (const Place& place : Places()) {
    if (judged.Is(place)) {
      if (place.role == Role::Profile || place.which == L"Documents" || place.which == L"Desktop") {
        return true;
      }
    } else if (judged.AtOrAbove(place)) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> Refusal(const std::wstring& folder, Erasure erasure,
                                   std::wstring_view spared) {
  Judged judged{LongForm(folder), {}};
  if (judged.written.empty()) return "not a full path";
  if (IsRoot(judged.written)) return "drive root";
  judged.real = FinalFolderPath(judged.written);
  if (!judged.real.empty()) {
    if (IsRoot(judged.real)) return "drive root";
    // Named at the top through a link that leads off every drive: nothing
    // the user wrote on a drive lives there.
    const DWORD attributes = GetFileAttributesW(judged.written.c_str());
    if (IsOutsideDrives(judged.real) && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      return "outside every drive";
    }
  }
  const std::vector<Place> places = Places();
  if (std::optional<std::string> reason = AnyErasureRefusal(judged, places, erasure)) return reason;
  if (erasure == Erasure::Wholesale) return WholesaleRefusal(judged, places, spared);
  return std::nullopt;
}

std::optional<std::string> FileRefusalOf(const std::wstring& file) {
  const std::wstring full = LongForm(file);
  const size_t slash = full.find_last_of(L'\\');
  if (full.empty() || slash == std::wstring::npos) return "not a full path";
  const std::wstring folder = full.substr(0, slash);
  // Search and Erase and the cookie tracks erase many files of one folder.
  struct Answer {
    std::wstring folder;
    std::optional<std::string> reason;
    ULONGLONG tick = 0;
  };
  thread_local Answer last;
  const ULONGLONG now = GetTickCount64();
  if (last.tick != 0 && now - last.tick < 2000 && SamePath(last.folder, folder)) return last.reason;
  // A file is judged where its folder really lives: off every drive, no
  // name a user wrote on one leads to it.
  const std::wstring real = FinalFolderPath(folder);
  last = {folder,
          !real.empty() && IsOutsideDrives(real) ? std::optional<std::string>("outside every drive")
                                                 : Refusal(folder, Erasure::NamedInFolder),
          now};
  return last.reason;
}

}  // namespace walk

std::optional<std::string> FileRefusal(const std::string& path) {
  return walk::FileRefusalOf(platform::Widen(path));
}

std::optional<std::string> FolderRefusal(const std::string& folder, Erasure erasure) {
  return walk::Refusal(platform::Widen(folder), erasure);
}

bool MatchesEveryName(const std::string& pattern) {
  // "*" with any number of stars, or "*.*" likewise: what FindFirstFile
  // matches against every name (a name without a point matches "*.*").
  const size_t point = pattern.find('.');
  const auto stars = [](std::string_view text) {
    return !text.empty() && text.find_first_not_of('*') == std::string_view::npos;
  };
  if (point == std::string::npos) return stars(pattern);
  return stars(std::string_view(pattern).substr(0, point)) &&
         stars(std::string_view(pattern).substr(point + 1));
}

}  // namespace allerase
