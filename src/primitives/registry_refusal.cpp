#include "primitives/registry_refusal.h"

#include <vector>

#include "platform/text.h"

namespace allerase {
namespace {

std::vector<std::string> Segments(const std::string& subkey) {
  std::vector<std::string> segments;
  std::string current;
  for (char c : subkey) {
    if (c == '\\') {
      if (!current.empty()) segments.push_back(platform::ToLowerAscii(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) segments.push_back(platform::ToLowerAscii(current));
  return segments;
}

}  // namespace

std::string RegistryRefusal(const std::string& root, const std::string& subkey) {
  const std::vector<std::string> segments = Segments(subkey);
  if (segments.size() < 2) return "registry root or a key right below it";
  const std::string lowerRoot = platform::ToLowerAscii(root);
  if (lowerRoot == "hkey_local_machine") {
    for (const char* hive : {"system", "sam", "security", "hardware", "bcd00000000"}) {
      if (segments[0] == hive) return "system registry key";
    }
  }
  // Software below HKCU or HKLM, or below a user's key in HKEY_USERS.
  size_t software = 0;
  if (lowerRoot == "hkey_users") software = 1;
  if (segments.size() > software && segments[software] == "software") {
    const std::vector<std::string> below(segments.begin() + static_cast<long>(software) + 1,
                                         segments.end());
    static const std::vector<std::vector<std::string>> kShared = {
        {},
        {"microsoft"},
        {"microsoft", "windows"},
        {"microsoft", "windows", "currentversion"},
        {"microsoft", "windows nt"},
        {"microsoft", "windows nt", "currentversion"},
        {"classes"},
        {"policies"},
        {"wow6432node"},
    };
    for (const std::vector<std::string>& shared : kShared) {
      if (below == shared) return "shared registry key";
    }
  }
  if (lowerRoot == "hkey_users" && segments.size() < 3) return "user's registry key";
  return {};
}

}  // namespace allerase
