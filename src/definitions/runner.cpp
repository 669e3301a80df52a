/*
 * Carries out one definition entry. RunEntry checks the entry's unreadable-exclusion mark first,
 * resolves its FILE and PATH exclusions once, and hands each FileKey's expanded folders to
 * ErasePatterns with them. It then runs each RegKey through RunRegKey, which matches REG
 * exclusions with the case-insensitive prefix test IsAtOrBelow. A key with excluded items below it
 * is taken apart by DeleteTreeExcept, which recurses only into subkeys that lead to a kept item.
 * The caller's RefusalReport may be empty, so every call to it here is guarded.
 */
#include "definitions/runner.h"

#include <optional>
#include <set>
#include <vector>

#include "definitions/detection.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "platform/win.h"
#include "primitives/allerase.h"
#include "primitives/pattern_erase.h"
#include "primitives/protected_folders.h"

namespace definitions {
namespace {

std::string Lower(const std::string& text) {
  return platform::ToLowerAscii(text);
}

// Whether `inner` is `outer` or a key below it.
bool IsAtOrBelow(const std::string& inner, const std::string& outer) {
  // Both sides are ASCII-lowercased before comparing. The character after the prefix must be a
  // backslash: "Software\App\Cache" is below "Software\App", but "Software\AppX" is not, because
  // the next character is 'X'.
  const std::string a = Lower(inner);
  const std::string b = Lower(outer);
  return a == b || (a.size() > b.size() && a.compare(0, b.size(), b) == 0 && a[b.size()] == '\\');
}

// A key that cannot be opened gives an empty list. Enumeration ends at the first failing index,
// which is how ERROR_NO_MORE_ITEMS ends it.
std::vector<std::string> SubkeyNames(HKEY root, const std::string& key) {
  std::vector<std::string> names;
  platform::RegKey opened;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, opened.Receive()) != ERROR_SUCCESS) {
    return names;
  }
  char name[256];
  for (DWORD index = 0;; ++index) {
    // The length is in/out: RegEnumKeyExA overwrites it with the name's length, so it must be
    // reset to the buffer size before every call.
    DWORD length = sizeof name;
    if (RegEnumKeyExA(opened.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    names.emplace_back(name, length);
  }
  return names;
}

// The buffer is sized for the longest value name the registry allows (16383 characters plus the
// terminator), so no name is cut short.
std::vector<std::string> ValueNames(HKEY root, const std::string& key) {
  std::vector<std::string> names;
  platform::RegKey opened;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, opened.Receive()) != ERROR_SUCCESS) {
    return names;
  }
  std::vector<char> name(16384);
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    if (RegEnumValueA(opened.Get(), index, name.data(), &length, nullptr, nullptr, nullptr,
                      nullptr) != ERROR_SUCCESS) {
      break;
    }
    names.emplace_back(name.data(), length);
  }
  return names;
}

// A REG exclusion narrowed to one RegKey. Without hasValue, every value of `key` itself is kept;
// with it, only the named value is kept.
struct RegExclusion {
  std::string key;
  std::string value;
  bool hasValue;
};

// Deletes `key` with everything in it but the excluded keys and values,
// which lie at or below it: the paths down to them stay, everything beside
// them goes.
double DeleteTreeExcept(HKEY root, const std::string& key, const std::vector<RegExclusion>& kept) {
  // Each deleted value counts as one, and each subkey deleted whole counts as one. The key itself
  // is never deleted here.
  double count = 0;
  for (const std::string& value : ValueNames(root, key)) {
    bool keep = false;
    for (const RegExclusion& exclusion : kept) {
      keep = keep || (Lower(exclusion.key) == Lower(key) &&
                      (!exclusion.hasValue || Lower(exclusion.value) == Lower(value)));
    }
    if (keep) continue;
    allerase::DeleteRegValue(root, key, value);
    ++count;
  }
  // Example: deleting Software\App while Software\App\Keep\Data is excluded. The child
  // Software\App\Keep leads to the excluded key, so it is recursed into; the child
  // Software\App\Other is deleted whole and adds 1 to the count.
  for (const std::string& name : SubkeyNames(root, key)) {
    const std::string child = key + "\\" + name;
    bool holdsKept = false;
    for (const RegExclusion& exclusion : kept) {
      holdsKept = holdsKept || IsAtOrBelow(exclusion.key, child);
    }
    if (holdsKept) {
      count += DeleteTreeExcept(root, child, kept);
    } else {
      allerase::DeleteRegTree(root, child);
      ++count;
    }
  }
  return count;
}

// With every output pointer null, RegQueryValueExA only tests presence. A key that cannot be
// opened counts as having no such value.
bool ValueExists(HKEY root, const std::string& key, const std::string& value) {
  platform::RegKey opened;
  return RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, opened.Receive()) == ERROR_SUCCESS &&
         RegQueryValueExA(opened.Get(), value.c_str(), nullptr, nullptr, nullptr, nullptr) ==
             ERROR_SUCCESS;
}

// Steps run in this order: unknown root, refusal rule, exclusions, existence, deletion. A refused
// key is therefore reported even when it does not exist. The result is 0, 1, or the item count
// from DeleteTreeExcept.
double RunRegKey(const Entry& entry, const RegKey& regKey, const RefusalReport& refused) {
  const HKEY root = RootHandle(regKey.root);
  if (!root) return 0;
  if (const std::optional<std::string> reason = allerase::RegistryKeyRefusal(root, regKey.key)) {
    if (refused) refused(regKey.text, *reason);
    return 0;
  }
  std::vector<RegExclusion> below;
  for (const ExcludeKey& exclude : entry.excludes) {
    // Only REG exclusions under the same root apply, so an exclusion under another root never
    // spares this key.
    if (exclude.kind != ExcludeKind::Reg || exclude.root != regKey.root) continue;
    // Excluded as a whole: the key is the excluded one or lies inside it.
    if (IsAtOrBelow(regKey.key, exclude.path) && !exclude.hasValue) return 0;
    if (regKey.hasValue && exclude.hasValue && Lower(regKey.key) == Lower(exclude.path) &&
        Lower(regKey.value) == Lower(exclude.value)) {
      return 0;
    }
    // Only a whole-key RegKey collects exclusions lying inside it. For a value RegKey, exclusions
    // of other values or subkeys do not matter.
    if (!regKey.hasValue && IsAtOrBelow(exclude.path, regKey.key)) {
      below.push_back({exclude.path, exclude.value, exclude.hasValue});
    }
  }
  if (regKey.hasValue) {
    if (!ValueExists(root, regKey.key, regKey.value)) return 0;
    allerase::DeleteRegValue(root, regKey.key, regKey.value);
    return 1;
  }
  if (!RegistryKeyExists(regKey.root, regKey.key)) return 0;
  // With kept items inside, the key itself survives, and the result counts what was deleted within
  // it.
  if (!below.empty()) return DeleteTreeExcept(root, regKey.key, below);
  allerase::DeleteRegTree(root, regKey.key);
  return 1;
}

// A "." or ".." segment: the path is not the folder it names by its start.
bool ClimbsOut(const std::string& path) {
  size_t start = 0;
  for (;;) {
    const size_t end = path.find_first_of("\\/", start);
    std::string segment = path.substr(start, end == std::string::npos ? end : end - start);
    while (!segment.empty() && (segment.back() == ' ' || segment.back() == '\t'))
      segment.pop_back();
    while (!segment.empty() && (segment.front() == ' ' || segment.front() == '\t'))
      segment.erase(0, 1);
    if (segment == "." || segment == "..") return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

}  // namespace

// One PatternExclusion is made per real folder matched, and the last field is true only for PATH
// exclusions, so those also spare files below the folder. An exclusion whose variables resolve to
// nothing spares nothing.
std::vector<allerase::PatternExclusion> ResolveFileExclusions(const Entry& entry,
                                                              const Folders& folders) {
  std::vector<allerase::PatternExclusion> exclusions;
  for (const ExcludeKey& exclude : entry.excludes) {
    if (exclude.kind == ExcludeKind::Reg) continue;
    // Wildcard folders as the FileKeys' are: each real folder they match.
    for (const std::string& path : folders.Resolve(exclude.path)) {
      for (const std::string& folder : allerase::ExpandFolderPattern(path)) {
        exclusions.push_back({folder, exclude.patterns, exclude.kind == ExcludeKind::Path});
      }
    }
  }
  return exclusions;
}

// Example: for the file C:\a\b\x.log with a PATH exclusion of folder "C:\a\" and pattern *.log,
// the folder c:\a\b is below c:\a, so the file is spared. A FILE exclusion would spare it only if
// it lay directly in c:\a. A path without a backslash is never spared.
bool IsExcludedFile(const std::string& path,
                    const std::vector<allerase::PatternExclusion>& exclusions) {
  const size_t slash = path.rfind('\\');
  if (slash == std::string::npos) return false;
  const std::string folder = Lower(path.substr(0, slash));
  const std::wstring name = platform::Widen(path.substr(slash + 1));
  for (const allerase::PatternExclusion& exclusion : exclusions) {
    std::string at = Lower(exclusion.folder);
    while (!at.empty() && at.back() == '\\') at.pop_back();
    const bool inFolder = folder == at || (exclusion.below && IsAtOrBelow(folder, at));
    if (!inFolder) continue;
    for (const std::string& pattern : exclusion.patterns) {
      if (allerase::MatchesPattern(name, platform::Widen(pattern))) return true;
    }
  }
  return false;
}

// Exclusions are resolved once and shared by every FileKey. A FileKey with a "." or ".." segment
// is refused before any folder is resolved.
RunTotals RunEntry(const Entry& entry, const Folders& folders, const RefusalReport& refused) {
  RunTotals totals;
  if (entry.unreadableExclusion) {
    if (refused) {
      for (const FileKey& fileKey : entry.fileKeys) refused(fileKey.text, kUnreadableExclusion);
      for (const RegKey& regKey : entry.regKeys) refused(regKey.text, kUnreadableExclusion);
    }
    return totals;
  }
  const std::vector<allerase::PatternExclusion> exclusions = ResolveFileExclusions(entry, folders);
  for (const FileKey& fileKey : entry.fileKeys) {
    if (ClimbsOut(fileKey.path)) {
      if (refused) refused(fileKey.text, "path leaves its folder");
      continue;
    }
    // A set drops duplicates and sorts the reasons, so the joined text is stable. Three folders
    // refused for "B", "A" and "B" report "A, B".
    std::set<std::string> reasons;
    for (const std::string& path : folders.Resolve(fileKey.path)) {
      for (const std::string& folder : allerase::ExpandFolderPattern(path)) {
        allerase::PatternRequest request;
        request.folder = folder;
        request.patterns = fileKey.patterns;
        // Both RECURSE and REMOVESELF descend into subfolders; only REMOVESELF also removes the
        // folder itself.
        request.recurse = fileKey.flag != FileKeyFlag::None;
        request.removeSelf = fileKey.flag == FileKeyFlag::RemoveSelf;
        request.exclusions = exclusions;
        const allerase::PatternResult result = allerase::ErasePatterns(request);
        if (result.refused) {
          reasons.insert(result.reason);
        } else {
          totals.bytes += result.bytes;
        }
      }
    }
    // One line a key, however many folders its wildcards found refused.
    if (refused && !reasons.empty()) {
      std::string joined;
      for (const std::string& reason : reasons) joined += (joined.empty() ? "" : ", ") + reason;
      refused(fileKey.text, joined);
    }
  }
  for (const RegKey& regKey : entry.regKeys) totals.registry += RunRegKey(entry, regKey, refused);
  return totals;
}

}  // namespace definitions
