// Which registry keys a cleaning definition may never delete: a key right
// below its root (HKCU\Software, HKCR\.txt), the system's own hives below
// HKEY_LOCAL_MACHINE (SYSTEM, SAM, SECURITY, HARDWARE, BCD), and the
// shared keys below Software that hold every program's or the system's
// settings (Software\Microsoft, ...\Windows, ...\Windows\CurrentVersion,
// Software\Classes, Software\Policies, Software\Wow6432Node). A key below
// those (Software\Microsoft\Office\Recent) stays deletable.
#pragma once

#include <string>

namespace allerase {

// The reason `root\subkey` is refused ("registry root", "system registry
// key"), or "" when it may be deleted. `root` is a long root name
// ("HKEY_CURRENT_USER"); letter case and doubled backslashes do not matter.
std::string RegistryRefusal(const std::string& root, const std::string& subkey);

}  // namespace allerase
