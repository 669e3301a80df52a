// Whether a definition's application is on this system.
//
// An entry is detected when any of its Detect keys (a registry key that
// exists), DetectFile paths (a file or folder that exists; wildcards in any
// segment, folder segments matched as real folders only) or SpecialDetect
// browsers is present, and always when it has none of them. DetectOS limits
// it to the Windows versions between its bounds (either may be open).
#pragma once

#include <string>

#include "definitions/entry.h"
#include "definitions/variables.h"

namespace definitions {

struct DetectContext {
  const Folders* folders = nullptr;
  double windowsVersion = 0;  // 6.1, 10.0; 0: every DetectOS passes
};

bool IsDetected(const Entry& entry, const DetectContext& context);

// The running Windows version as a number ("6.1" -> 6.1).
double WindowsVersionNumber(const std::string& versionText);

// Whether a registry key exists (in either view below HKLM\SOFTWARE).
bool RegistryKeyExists(const std::string& root, const std::string& key);

}  // namespace definitions
