// Whether a definition's application is on this system.
//
// An entry is detected when any of its Detect keys (a registry key that
// exists), DetectFile paths (a file or folder that exists; wildcards in any
// segment, folder segments matched as real folders only) or SpecialDetect
// browsers is present, and always when it has none of them. DetectOS limits
// it to the Windows versions between its bounds (either may be open).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "definitions/entry.h"
#include "platform/win.h"
#include "definitions/variables.h"

namespace definitions {

// What detection has looked up so far: folder listings and registry subkey
// names, so thousands of entries that look in the same few folders and keys
// cost one listing each. Detection only asks whether something exists, so a
// listing read once stands for the whole load.
class DetectionCache {
 public:
  struct Listed {
    std::wstring lowerName;
    std::wstring name;
    bool folder;
  };
  // The entries of a folder (links left out); nullptr when it cannot be listed.
  const std::vector<Listed>* List(const std::wstring& folder);
  // Whether `root\key` exists in the view `view`.
  bool KeyExists(HKEY root, const std::string& key, REGSAM view);

 private:
  std::map<std::wstring, std::optional<std::vector<Listed>>> folders_;
  // "view|root|lower key" -> lower-cased subkey names, nullopt when missing.
  std::map<std::string, std::optional<std::set<std::string>>> keys_;
};

struct DetectContext {
  const Folders* folders = nullptr;
  double windowsVersion = 0;  // 6.1, 10.0; 0: every DetectOS passes
  DetectionCache* cache = nullptr;  // none: look everything up afresh
};

bool IsDetected(const Entry& entry, const DetectContext& context);

// The running Windows version as a number ("6.1" -> 6.1).
double WindowsVersionNumber(const std::string& versionText);

// The root a long root name ("HKEY_CURRENT_USER") stands for, or nullptr.
HKEY RootHandle(const std::string& root);

// Whether a registry key exists (in either view below HKLM\SOFTWARE).
bool RegistryKeyExists(const std::string& root, const std::string& key);

}  // namespace definitions
