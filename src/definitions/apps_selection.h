// The selection of definitions: section [Apps] of the settings file, one key
// per entry name with "1" (selected) or "0". Nothing is selected until the
// user ticks it; a pass runs an entry only on the exact text "1".
#pragma once

#include <map>
#include <string>
#include <vector>

namespace definitions {

inline constexpr const char* kAppsSection = "Apps";

// Lower-cased entry name -> selected, for every key of [Apps].
std::map<std::string, bool> ReadAppsSelection(const std::string& settingsFile);

bool IsSelected(const std::map<std::string, bool>& selection, const std::string& name);

// Writes the flags of `names` ("1" or "0"), leaving the other keys of [Apps]
// as they are, in one rewrite of the section. Returns whether the file
// reads back as written.
bool WriteAppsSelection(const std::string& settingsFile, const std::vector<std::string>& names,
                        bool on);

// Replaces the whole section with `flags` (name -> selected).
bool ReplaceAppsSelection(const std::string& settingsFile,
                          const std::vector<std::pair<std::string, bool>>& flags);

}  // namespace definitions
