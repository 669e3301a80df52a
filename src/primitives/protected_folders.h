// The folders no erasing operation may act on, and where a path really lives.
// Internal to allerase; callers ask allerase::IsProtectedFolder.
//
// A folder is protected when it is, or contains, a folder whose loss would
// wreck the system or the user's data: a drive or share root, the Windows
// folder, a Program Files folder, ProgramData, the users folder, the user's
// profile, Documents or Desktop. Users point settings at such folders (TEMP at
// their profile, the download folder at a drive), and a track that empties
// "the temporary folder" must then erase nothing. Folders inside them
// (C:\Windows\Temp, the profile's AppData\Local\Temp) stay cleanable.
//
// Paths are compared in long form ("\\?\C:\...", "\\?\UNC\server\share\...",
// or, for a host folder outside every drive under Wine, "\\?\unix\..."),
// without regard to case, both as written (normalised) and where they really
// live (their final paths, links resolved): TEMP set to a link that leads to
// the profile is the profile.
#pragma once

#include <string>

#include "platform/win.h"

namespace allerase::walk {

// Where an open file or folder really lives, links resolved, in long form;
// empty when the platform cannot say.
std::wstring FinalPath(HANDLE handle);

// The final path of an existing folder (following links); empty when it does
// not exist or cannot be opened.
std::wstring FinalFolderPath(const std::wstring& folder);

enum class Protection {
  None,
  // It is, or holds, the user's profile, Documents or Desktop, and nothing
  // of the system: a walk for one exact file name may pass through it to
  // the folders inside.
  UserFolder,
  // It is, or holds, a root, the Windows, Program Files or ProgramData
  // folder, or the users folder (every other user's profile).
  System,
};

// How an erasing operation must treat `folder` (long form, normalised, as
// ResolveFolder makes it); anything but None means: leave it alone.
Protection ProtectionOf(const std::wstring& folder);
inline bool IsProtected(const std::wstring& folder) {
  return ProtectionOf(folder) != Protection::None;
}

// Whether two long-form paths name the same place, letter case aside.
bool SamePath(std::wstring_view a, std::wstring_view b);

}  // namespace allerase::walk
