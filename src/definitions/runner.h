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

#include "definitions/entry.h"
#include "definitions/variables.h"

namespace definitions {

struct RunTotals {
  double bytes = 0;
  double registry = 0;
};

using RefusalReport = std::function<void(const std::string& key, const std::string& reason)>;

RunTotals RunEntry(const Entry& entry, const Folders& folders, const RefusalReport& refused);

}  // namespace definitions
