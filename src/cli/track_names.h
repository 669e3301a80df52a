// Track names on the command line, and the flags they set.
//
// A track is named SECTION.KEY as `murvane-cli list` prints its first two
// columns; SECTION.* names every track of a section. Names are matched
// without regard to case, as the settings file matches them. Resolving never
// touches the settings file, so a caller can refuse a list with one unknown
// name before anything changes.
//
// Flags are written in the letter case of the catalogue, as the settings
// window writes them, and read back: a value the file did not keep (a
// read-only file, a full disk) is reported, never taken for done.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace cli {

struct ResolvedNames {
  std::vector<const catalogue::Track*> tracks;  // catalogue order, each once
  std::vector<std::string> unknown;             // names as given, in the order given
};

ResolvedNames ResolveTrackNames(std::span<const std::string> names);

// Writes "1" (on) or "0" to each track's flag. Returns the tracks whose flag
// does not read back as written.
std::vector<const catalogue::Track*> WriteTrackFlags(
    const std::string& settingsFile, std::span<const catalogue::Track* const> tracks, bool on);

// SECTION.KEY of a track, in the catalogue's letter case.
std::string TrackName(const catalogue::Track& track);

}  // namespace cli
