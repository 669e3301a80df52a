// The cleaning definitions' part of a pass: after the catalogue's tracks and
// the plug-ins, every entry selected in [Apps] and detected on this system,
// in load order, each with its status row (its name, then "Done"). Bytes
// and registry entries go to the pass's totals. In a preview a key the
// safety rules refuse is reported as "refused: <key> (<reason>)". The
// entries of a browser that is running (running_browsers.h, told by the
// entry's name) are asked about or skipped as its catalogue tracks are.
#pragma once

#include <string>

#include "engine/pass_types.h"

namespace engine {

void RunSelectedDefinitions(TrackRun& run);

// Whether [Apps] of the settings file selects any entry (by name; whether it
// is still defined or detected is the pass's to find).
bool AnyDefinitionSelected(const std::string& programFolder);

}  // namespace engine
