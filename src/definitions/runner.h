// Running one definition: its files and registry items, through the
// erasure primitives and the protected-path rule.
//
// Each FileKey path is resolved through the known folders (variables.h),
// its wildcard segments expanded to real folders only (never a link), and
// each folder handed to ErasePatterns with the entry's file exclusions.
// Each RegKey goes through DeleteRegTree or DeleteRegValue unless the
// registry rule refuses it or an exclusion covers it; an excluded key below
// it survives while everything else of the key goes. A FileKey or RegKey
// the rules refuse erases nothing and is reported to `refused` once, with
// the key as written and the reason (the reasons, when its wildcards found
// several folders refused for different ones). An entry with an ExcludeKey that could
// not be read refuses every key: what it meant to spare is unknown.
//
// The counts are what was there: the bytes of every file deleted (counted
// before deletion, as every primitive counts) and one registry entry for
// each key or value that existed. In a preview (allerase::PreviewScope)
// nothing changes and the primitives report each item.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "definitions/entry.h"
#include "definitions/variables.h"
#include "primitives/pattern_erase.h"

namespace definitions {

struct RunTotals {
  double bytes = 0;
  double registry = 0;
};

// Why every key of an entry with an unreadable ExcludeKey is refused.
inline constexpr const char* kUnreadableExclusion = "an ExcludeKey of the entry cannot be read";

using RefusalReport = std::function<void(const std::string& key, const std::string& reason)>;

RunTotals RunEntry(const Entry& entry, const Folders& folders, const RefusalReport& refused);

// The entry's FILE and PATH exclusions, their wildcard folders expanded to
// the real folders they match.
std::vector<allerase::PatternExclusion> ResolveFileExclusions(const Entry& entry,
                                                              const Folders& folders);
// Whether one of them spares the file at `path` (a full path).
bool IsExcludedFile(const std::string& path,
                    const std::vector<allerase::PatternExclusion>& exclusions);

}  // namespace definitions
