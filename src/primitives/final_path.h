// Where a path really lives, links resolved. Internal to allerase.
#pragma once

#include <string>
#include <string_view>

#include "platform/win.h"

namespace allerase::walk {

// Where an open file or folder really lives, links resolved, in long form
// ("\\?\C:\...", "\\?\UNC\...", or "\\?\unix\..." for a host folder outside
// every drive under Wine); empty when the platform cannot say.
std::wstring FinalPath(HANDLE handle);
// The same into `path`, whose room is kept from call to call: a walk asks
// once a file and need not allocate each time. Empty when the platform
// cannot say.
void FinalPathInto(HANDLE handle, std::wstring& path);

// The final path of an existing folder (following links), without a trailing
// backslash; empty when it does not exist or cannot be opened.
std::wstring FinalFolderPath(const std::wstring& folder);

// Whether two long-form paths name the same place, letter case aside.
bool SamePath(std::wstring_view a, std::wstring_view b);

// Whether a long-form final path lies outside every drive and share (Wine's
// "\\?\unix\..."): nothing a user named on a drive may be erased there.
bool IsOutsideDrives(std::wstring_view finalPath);

}  // namespace allerase::walk
