// The registry's two views of HKEY_LOCAL_MACHINE\SOFTWARE.
//
// On 64-bit Windows a 32-bit program sees a copy of most of
// HKEY_LOCAL_MACHINE\SOFTWARE of its own (kept below SOFTWARE\WOW6432Node and
// a few other places) and registers itself there; a 64-bit program sees that
// copy only when it asks for the 32-bit view. What a track reads or erases
// there may be in either copy, so reads below SOFTWARE look in the 64-bit
// view and then in the 32-bit one, and deletions act on both. Everywhere else
// (HKEY_CURRENT_USER, the rest of HKEY_LOCAL_MACHINE) there is one view, the
// default one.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/win.h"

namespace regfun {

// The view flags to open `subkey` with, in the order to look: KEY_WOW64_64KEY
// then KEY_WOW64_32KEY for HKEY_LOCAL_MACHINE\SOFTWARE and the keys below it
// (any letter case, separators as the registry reads them), else 0 alone.
std::span<const REGSAM> ViewsOf(HKEY root, std::string_view subkey);

// The views in which deleting the key `subkey` itself acts: as ViewsOf, but
// SOFTWARE itself, a key right below its root, in the default view only.
std::span<const REGSAM> KeyViewsOf(HKEY root, std::string_view subkey);

// For a key that HKEY_LOCAL_MACHINE\`subkey` opened in the 32-bit view, the
// full name it really has, for people: the caller's own names in the caller's
// letter case, with whatever names the registry's redirection inserted
// ("HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Vendor\App" under Wine,
// "...\WOW6432Node\..." on Windows). A key that both views share, or one
// named through Wow6432Node, comes out as the caller named it.
std::wstring ViewKeyName(HKEY opened, std::string_view subkey);

}  // namespace regfun
