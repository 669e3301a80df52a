// The name the registry itself gives an open key.
//
// A key opened in a registry view (a 32-bit program's view of
// HKEY_LOCAL_MACHINE\SOFTWARE) lives under another name than the one it was
// opened by, and only the kernel's name for the open key tells which. Wine
// answers the same query.
#pragma once

#include <optional>
#include <string>

#include "platform/win.h"

namespace platform {

// The key's full kernel name, such as
// "\REGISTRY\MACHINE\SOFTWARE\WOW6432Node\Vendor" (Wine writes
// "\REGISTRY\Machine\Software\Wow6432Node\Vendor"); nullopt when the platform
// does not say. `key` must be an opened key, not a predefined root.
std::optional<std::wstring> KeyObjectName(HKEY key);

}  // namespace platform
