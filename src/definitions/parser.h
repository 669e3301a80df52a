// Reading definitions files. A malformed line or key is skipped, never the
// whole file: whatever the bytes, parsing ends after one pass over the text
// (no line is read twice, no key is searched for twice), so a file of random
// bytes, a line of 100,000 characters or a 10 MB file costs time in
// proportion to its size and nothing more.
//
// Rules a key must meet to be kept (anything else is skipped):
//  - numbered keys (FileKey, RegKey, ExcludeKey, Detect, DetectFile) may
//    carry a number or none; a key name given twice in one entry keeps its
//    first value, as the platform's INI functions read it;
//  - every %Variable% of a path must be one of KnownVariables(), in any
//    letter case, and every % must close one;
//  - a FileKey has a path, at least one non-empty pattern, at most one flag
//    (RECURSE or REMOVESELF); patterns name files only (no \ or /);
//  - a RegKey, Detect or REG exclusion names a known root and a key below it;
//    registry paths take no wildcards;
//  - detection and exclusion paths take no "." or ".." segment (a FileKey
//    with one is kept, for the runner to refuse by name);
//  - a DatabaseKey (Murvane's own) has a folder without "." or ".."
//    segments, one file name without wildcards, and a known action; one
//    that has not is kept with its reason (DatabaseKey::unreadable), for the
//    runner to name and not run.
// An ExcludeKey that cannot be read marks its entry (unreadableExclusion):
// the runner then erases nothing of it rather than what it meant to spare.
// An entry whose name is empty or unfit for a settings key (an '=' or a
// control character in it, or longer than 255 characters) is skipped with
// its lines. Within one text the first entry of a name wins, as it does
// across files (loader.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "definitions/entry.h"

namespace definitions {

std::vector<Entry> ParseDefinitions(std::string_view text, const std::string& source);

// The variables a definition may use, lower-cased, without the % signs.
const std::vector<std::string>& KnownVariables();

// The category a LangSecRef number stands for, or the number as text.
std::string CategoryOf(std::string_view langSecRef);

// "HKCU", "HKEY_CURRENT_USER" ... to the long name, or "" when unknown.
std::string CanonicalRoot(std::string_view root);

// The name an entry goes by, compared without regard to case.
std::string NameKey(std::string_view name);

}  // namespace definitions
