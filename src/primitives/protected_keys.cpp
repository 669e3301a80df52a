// The registry half of the protected-path rule (protected_folders.h).
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "primitives/protected_folders.h"

namespace allerase {
namespace {

// A protected key: its root, its path ("*" stands for any one name, as a
// user's SID below HKEY_USERS), and whether every key inside it is protected
// too.
struct ProtectedKey {
  HKEY root;
  std::string_view path;
  bool whole;
};

// The keys of a user's own hive, below HKEY_CURRENT_USER or HKEY_USERS\<sid>.
constexpr std::string_view kUserKeys[] = {
    "Software\\Microsoft",
    "Software\\Classes",
    "Software\\Policies",
    "Software\\WOW6432Node",
    "Software\\Microsoft\\Windows\\CurrentVersion",
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer",
    "Software\\Microsoft\\Windows NT\\CurrentVersion",
};

std::vector<ProtectedKey> ProtectedKeys() {
  std::vector<ProtectedKey> keys = {
      {HKEY_LOCAL_MACHINE, "SYSTEM", true},
      {HKEY_LOCAL_MACHINE, "SAM", true},
      {HKEY_LOCAL_MACHINE, "SECURITY", true},
      {HKEY_LOCAL_MACHINE, "HARDWARE", true},
      // The boot configuration store.
      {HKEY_LOCAL_MACHINE, "BCD00000000", true},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Policies", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\WOW6432Node\\Microsoft", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\WOW6432Node\\Classes", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\WOW6432Node\\Policies", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", false},
      // The current hardware profile is a view of HKLM\SYSTEM.
      {HKEY_CURRENT_CONFIG, "", true},
      // A user's classes, as HKEY_CLASSES_ROOT merges them.
      {HKEY_USERS, "*_Classes", false},
  };
  static std::vector<std::string> userKeys;
  if (userKeys.empty()) {
    for (std::string_view key : kUserKeys) userKeys.push_back("*\\" + std::string(key));
  }
  for (std::string_view key : kUserKeys) keys.push_back({HKEY_CURRENT_USER, key, false});
  for (const std::string& key : userKeys) keys.push_back({HKEY_USERS, key, false});
  return keys;
}

// The names of a key path; empty names (doubled or trailing backslashes) are
// no names, as the registry reads them.
std::vector<std::string_view> Names(std::string_view path) {
  std::vector<std::string_view> names;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('\\', start), path.size());
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// A protected name against a key's name: "*" matches any, "*_Classes" any
// name with that ending; letter case aside.
bool NameMatches(std::string_view pattern, std::string_view name) {
  if (pattern == "*") return true;
  if (pattern.starts_with('*')) {
    const std::string_view tail = pattern.substr(1);
    return name.size() > tail.size() &&
           platform::EqualsNoCase(name.substr(name.size() - tail.size()), tail);
  }
  return platform::EqualsNoCase(pattern, name);
}

}  // namespace

std::optional<std::string> RegistryKeyRefusal(HKEY root, const std::string& subkey) {
  const std::vector<std::string_view> key = Names(subkey);
  if (key.empty()) return "registry root";
  // A key right below its root (HKCU\Console, HKCR\.txt), or right below a
  // user's hive in HKEY_USERS, holds what the system or every program of
  // that kind shares: no application's own settings live that high.
  const size_t hive = root == HKEY_USERS ? 1 : 0;
  if (key.size() < hive + 2) return "protected registry key";
  if (root == HKEY_CLASSES_ROOT || root == HKEY_PERFORMANCE_DATA || root == HKEY_DYN_DATA) {
    return std::nullopt;
  }
  for (const ProtectedKey& guarded : ProtectedKeys()) {
    if (guarded.root != root) continue;
    const std::vector<std::string_view> names = Names(guarded.path);
    // The key is the protected one or lies above it; or it lies inside a
    // key that is protected whole.
    const size_t common = std::min(names.size(), key.size());
    bool matches = true;
    for (size_t i = 0; i < common && matches; ++i) matches = NameMatches(names[i], key[i]);
    if (!matches) continue;
    if (key.size() <= names.size() || guarded.whole) return "protected registry key";
  }
  return std::nullopt;
}

}  // namespace allerase
