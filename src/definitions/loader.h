// Loading the definitions of a program folder: every *.ini of its "apps"
// folder (Murvane's own, and any the user adds), in name order, then
// "winapp2.ini" in the program folder itself. One entry per name, compared
// without regard to case: the first loaded wins, so Murvane's own
// definitions take precedence over the community file's. A file that cannot
// be read adds nothing; a file larger than kMaxFileBytes is read up to it.
#pragma once

#include <string>
#include <vector>

#include "definitions/entry.h"

namespace definitions {

inline constexpr const char* kAppsFolder = "\\apps";
inline constexpr const char* kCommunityFile = "\\winapp2.ini";
inline constexpr size_t kMaxFileBytes = 64u * 1024 * 1024;

// The files LoadDefinitions reads, in order (those that exist).
std::vector<std::string> DefinitionFiles(const std::string& programFolder);

std::vector<Entry> LoadDefinitions(const std::string& programFolder);

// The bytes of a file, at most `limit`; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path, size_t limit = kMaxFileBytes);

}  // namespace definitions
