/*
 * Turns command-line track names into catalogue tracks and writes their flags. ResolveTrackNames
 * merges what TracksNamed finds for each name into one list in catalogue order, keeping the names
 * that found nothing. WriteTrackFlags then writes every flag in one call and checks each one by
 * reading it back.
 */
#include "cli/track_names.h"

#include <string_view>

#include "platform/text.h"
#include "primitives/inifun.h"

namespace cli {
namespace {

constexpr std::string_view kWholeSection = "*";

// The tracks one name stands for; none for a name that fits no track.
std::vector<const catalogue::Track*> TracksNamed(std::string_view name) {
  std::vector<const catalogue::Track*> found;
  const size_t dot = name.find('.');
  // A name with no dot, or one that starts or ends with its dot ("WINDOWS", ".recycle",
  // "WINDOWS."), yields no track; splitting at the first dot makes "A.b.c" section "A" with key
  // "b.c".
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return found;
  const std::string_view section = name.substr(0, dot);
  const std::string_view key = name.substr(dot + 1);
  if (key == kWholeSection) {
    for (const catalogue::Track& track : catalogue::Tracks()) {
      if (platform::EqualsNoCase(track.section, section)) found.push_back(&track);
    }
  } else if (const catalogue::Track* track = catalogue::FindTrack(section, key)) {
    found.push_back(track);
  }
  return found;
}

}  // namespace

ResolvedNames ResolveTrackNames(std::span<const std::string> names) {
  ResolvedNames resolved;
  // One mark per catalogue entry, indexed by a track's distance from the start of Tracks(); this
  // relies on every returned pointer pointing into that same array.
  std::vector<bool> named(catalogue::Tracks().size(), false);
  const catalogue::Track* first = catalogue::Tracks().data();
  for (const std::string& name : names) {
    const std::vector<const catalogue::Track*> tracks = TracksNamed(name);
    if (tracks.empty()) resolved.unknown.push_back(name);
    // Marking rather than appending collapses duplicates, so "FIREFOX.*" and a single FIREFOX
    // track given together still list that track once.
    for (const catalogue::Track* track : tracks) named[track - first] = true;
  }
  for (size_t i = 0; i < named.size(); ++i) {
    if (named[i]) resolved.tracks.push_back(first + i);
  }
  return resolved;
}

std::vector<const catalogue::Track*> WriteTrackFlags(
    const std::string& settingsFile, std::span<const catalogue::Track* const> tracks, bool on) {
  const char* flag = on ? catalogue::kFlagOn : catalogue::kFlagOff;
  std::vector<const catalogue::Track*> failed;
  std::vector<Inifun::IniValue> flags;
  for (const catalogue::Track* track : tracks) flags.push_back({track->section, track->key, flag});
  Inifun::WriteIniValues(settingsFile, flags);
  for (const catalogue::Track* track : tracks) {
    // A track fails when the value read back differs from the flag just written, whether the write
    // or a later change of the file lost it.
    if (Inifun::ReadIniValue(settingsFile, track->section, track->key) != flag) {
      failed.push_back(track);
    }
  }
  return failed;
}

std::string TrackName(const catalogue::Track& track) {
  return std::string(track.section) + "." + track.key;
}

}  // namespace cli
