// Cleaning definitions on the command line: "Apps.<name>" names one entry
// (its name as list prints it, in any letter case; a name with blanks is
// one argument), "Apps.*" every entry detected on this system. list prints
// the detected entries after the tracks, in the same four columns: Apps,
// the name, the name, the flag; with --all the undetected ones too.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "definitions/definition_set.h"

namespace cli {

// Whether an argument names definitions ("Apps." in any letter case).
bool IsAppName(const std::string& argument);

struct ResolvedApps {
  std::vector<std::string> names;    // entry names as defined, each once
  std::vector<std::string> unknown;  // arguments as given
};

ResolvedApps ResolveAppNames(const definitions::DefinitionSet& set,
                             std::span<const std::string> arguments);

void PrintAppLines(std::ostream& out, const std::string& settingsFile,
                   const definitions::DefinitionSet& set, bool all);

void PrintAppLine(std::ostream& out, const std::string& name, bool selected);

}  // namespace cli
