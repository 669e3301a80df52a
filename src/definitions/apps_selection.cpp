/*
 * Reads and writes the [Apps] section of the settings file, where each definition is a NAME=value
 * line and names match without regard to ASCII letter case. Reading keeps the first line for each
 * name and counts only the value "1" as selected. Writing merges the existing lines with the names
 * given, rewrites the whole section, and then checks every flag by reading the section back.
 */
#include "definitions/apps_selection.h"

#include "platform/text.h"
#include "primitives/inifun.h"

namespace definitions {
namespace {

std::vector<std::pair<std::string, std::string>> ReadPairs(const std::string& settingsFile) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string& line : Inifun::ReadLongIniSection(settingsFile, kAppsSection)) {
    const size_t equals = line.find('=');
    // Lines without '=' are skipped; name and value are trimmed, and the order and any duplicates
    // are kept for the callers.
    if (equals == std::string::npos) continue;
    pairs.emplace_back(platform::TrimSpaces(line.substr(0, equals)),
                       platform::TrimSpaces(line.substr(equals + 1)));
  }
  return pairs;
}

}  // namespace

std::map<std::string, bool> ReadAppsSelection(const std::string& settingsFile) {
  std::map<std::string, bool> selection;
  for (const auto& [name, value] : ReadPairs(settingsFile)) {
    // emplace keeps the first line for a name, so a later duplicate is ignored; only a trimmed
    // value of exactly "1" selects, so "01" or "yes" reads as off.
    selection.emplace(platform::ToLowerAscii(name), value == "1");
  }
  return selection;
}

bool IsSelected(const std::map<std::string, bool>& selection, const std::string& name) {
  const auto found = selection.find(platform::ToLowerAscii(name));
  // A name missing from the section reads as not selected.
  return found != selection.end() && found->second;
}

bool ReplaceAppsSelection(const std::string& settingsFile,
                          const std::vector<std::pair<std::string, bool>>& flags) {
  std::vector<std::string> lines;
  lines.reserve(flags.size());
  for (const auto& [name, on] : flags) lines.push_back(name + (on ? "=1" : "=0"));
  if (!Inifun::WriteIniSection(settingsFile, kAppsSection, lines)) return false;
  const std::map<std::string, bool> back = ReadAppsSelection(settingsFile);
  for (const auto& [name, on] : flags) {
    const auto found = back.find(platform::ToLowerAscii(name));
    // The write counts as failed when any name is missing from the re-read section or holds the
    // other flag.
    if (found == back.end() || found->second != on) return false;
  }
  return true;
}

bool WriteAppsSelection(const std::string& settingsFile, const std::vector<std::string>& names,
                        bool on) {
  std::vector<std::pair<std::string, bool>> flags;
  std::map<std::string, size_t> at;
  for (const auto& [name, value] : ReadPairs(settingsFile)) {
    // Existing lines are reduced to the first per lowercased name, and their values to on or off,
    // so a rewrite turns "Foo=yes" into "Foo=0".
    if (at.emplace(platform::ToLowerAscii(name), flags.size()).second) {
      flags.emplace_back(name, value == "1");
    }
  }
  for (const std::string& name : names) {
    const auto found = at.find(platform::ToLowerAscii(name));
    if (found != at.end()) {
      // A given name replaces the existing line in place, taking the letter case it was given in.
      flags[found->second] = {name, on};
    } else {
      // New names are appended and recorded too, so a name given twice adds one line.
      at.emplace(platform::ToLowerAscii(name), flags.size());
      flags.emplace_back(name, on);
    }
  }
  // The whole section is rewritten from the merged list, which also removes earlier duplicate
  // lines.
  return ReplaceAppsSelection(settingsFile, flags);
}

}  // namespace definitions
