// A cleaning pass or a preview printed as one JSON document, for tools that
// collect results from many machines. docs/cli-json.md gives the schema.
//
// Texts are UTF-8: captions and statuses converted from the program's 8-bit
// code page, item paths from the file system's wide names.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "engine/console_pass.h"

namespace engine {

// The document's version; a field is only ever added within one version.
inline constexpr int kJsonSchemaVersion = 1;

// Runs one pass (or preview) over the settings of `programFolder` and prints
// its document to `out`. NothingSelected prints nothing.
ConsoleResult RunJsonPass(const std::string& programFolder, std::ostream& out, bool preview);

// `text` (UTF-8) as a JSON string, quotes included.
std::string JsonString(std::string_view utf8);

}  // namespace engine
