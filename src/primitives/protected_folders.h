// The one rule on what no erasing operation may touch, for folders and for
// registry keys. Every erasing primitive in allerase.h applies it by itself;
// code that erases by other means (the recycle bin, a definitions engine
// deciding what a line would do) asks here first and names the reason to the
// user. A refused operation erases nothing at all.
//
// Folders are judged by the kind of erasure, where they are written and
// where they really live (links resolved), after normalising ("..", ".",
// forward slashes, trailing dots and blanks, short 8.3 names, "\\?\"), in
// any letter case:
//  - any erasure is refused on a drive or share root; in the Windows folder's
//    system areas (System32, SysWOW64, WinSxS, servicing, Boot, Fonts, INF,
//    drivers, assembly, Microsoft.NET) and on the Windows folder's own files;
//    in other users' profiles; on a folder that is itself a link leading
//    outside every drive; and, through a whole tree, on a tree that holds the
//    Windows folder or the users folder;
//  - wholesale erasure is refused, besides, on the users folder, every
//    profile and the folders Windows keeps in it (Documents, Desktop,
//    Downloads, Pictures, Music, Videos, Favorites, Links, Saved Games,
//    Contacts, Searches, OneDrive), the application-data roots (Roaming,
//    Local, LocalLow), the Public profile and its folders, the Windows folder
//    and every folder in it but its Temp, the Program Files folders,
//    ProgramData and each folder directly in them, and any folder above one
//    of these.
//
// Registry keys: a key that is, or holds, a protected key is never deleted
// (HKLM\SYSTEM, HARDWARE and BCD00000000 and everything in them, HKLM\SAM,
// HKLM\SECURITY, the Microsoft, Classes, Policies and WOW6432Node keys of
// HKLM\SOFTWARE, HKCU\Software and every HKU\<sid>\Software, HKCR, the
// ...\Windows\CurrentVersion key with its Explorer key and the ...\Windows
// NT\CurrentVersion key), nor is any key right below its root or a user's
// hive (HKCU\Console, HKCR\.txt); keys below them (...\Explorer\RunMRU)
// stay cleanable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win.h"

namespace allerase {

enum class Erasure {
  // Everything in the folder or its tree: emptying it, removing it, every
  // file, a pattern that matches every name ("*", "*.*").
  Wholesale,
  // Files picked by name or pattern, directly in the folder.
  NamedInFolder,
  // Files picked by name or pattern, in the folder and every folder below.
  NamedInTree,
};

// Why `folder` (a full path, ANSI) may not undergo `erasure`, in a few words
// ("system folder", "user folder", "outside every drive" ...), or nullopt
// when it may.
std::optional<std::string> FolderRefusal(const std::string& folder, Erasure erasure);

// Why the file at `path` (a full path) may not be erased by name: the rule
// for its folder and Erasure::NamedInFolder. Answers for one folder are
// kept for a moment, so a list of files in a few folders costs a few checks.
std::optional<std::string> FileRefusal(const std::string& path);

// Why the key `subkey` of `root` may not be deleted, with or without its
// subkeys ("protected registry key"), or nullopt when it may.
std::optional<std::string> RegistryKeyRefusal(HKEY root, const std::string& subkey);

// Whether a file-name pattern matches every name ("*", "*.*", "**"), which
// makes erasing by it wholesale.
bool MatchesEveryName(const std::string& pattern);

namespace walk {
// FolderRefusal for a folder in the walks' long form ("\\?\C:\..."). With
// `spared` ("Favorites", "Downloads"), that one known user folder itself may
// be erased wholesale (see allerase::EmptyUserFolder).
std::optional<std::string> Refusal(const std::wstring& folder, Erasure erasure,
                                   std::wstring_view spared = {});
// Whether a walk for one file name through the profile (the thumbnail
// caches) passes `folder` by without touching its own files: the profile,
// Documents, Desktop, and any folder holding a protected one.
bool KeepsOwnFiles(const std::wstring& folder);
// FileRefusal for a file in that form.
std::optional<std::string> FileRefusalOf(const std::wstring& file);
}  // namespace walk

}  // namespace allerase
