// The definitions of a program folder, loaded and detected on this system
// for the current user: what the console program lists, the settings window
// shows and a pass runs.
#pragma once

#include <string>
#include <vector>

#include "definitions/entry.h"
#include "definitions/variables.h"

namespace definitions {

struct DefinitionSet {
  std::vector<Entry> entries;  // load order
  std::vector<bool> detected;  // one per entry
  Folders folders;
};

// `folders` and `windowsVersion` as the running system has them unless given.
DefinitionSet LoadDefinitionSet(const std::string& programFolder);
DefinitionSet LoadDefinitionSet(const std::string& programFolder, Folders folders,
                                double windowsVersion);

}  // namespace definitions
