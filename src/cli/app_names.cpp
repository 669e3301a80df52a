/*
 * Resolves "Apps." arguments to definition names and prints the Apps lines of list.
 * ResolveAppNames strips the prefix, expands "*" to the detected entries, and otherwise takes the
 * first entry whose NameKey matches. A set of NameKeys keeps each name once, in the order it was
 * first mentioned.
 */
#include "cli/app_names.h"

#include <set>

#include "definitions/apps_selection.h"
#include "definitions/parser.h"
#include "platform/text.h"

namespace cli {

constexpr std::string_view kAppsPrefix = "apps.";

bool IsAppName(const std::string& argument) {
  // Strictly longer than the prefix, so a bare "Apps." is not an app name.
  return argument.size() > kAppsPrefix.size() &&
         platform::EqualsNoCase(std::string_view(argument).substr(0, kAppsPrefix.size()),
                                kAppsPrefix);
}

ResolvedApps ResolveAppNames(const definitions::DefinitionSet& set,
                             std::span<const std::string> arguments) {
  ResolvedApps resolved;
  std::set<std::string> seen;
  const auto add = [&](const std::string& name) {
    if (seen.insert(definitions::NameKey(name)).second) resolved.names.push_back(name);
  };
  for (const std::string& argument : arguments) {
    const std::string name = argument.substr(kAppsPrefix.size());
    if (name == "*") {
      for (size_t i = 0; i < set.entries.size(); ++i) {
        // Only "*" filters by detection; a name given outright resolves even when its entry is
        // undetected.
        if (set.detected[i]) add(set.entries[i].name);
      }
      continue;
    }
    bool found = false;
    for (const definitions::Entry& entry : set.entries) {
      if (definitions::NameKey(entry.name) == definitions::NameKey(name)) {
        add(entry.name);
        found = true;
        break;
      }
    }
    // The whole argument is kept, prefix included.
    if (!found) resolved.unknown.push_back(argument);
  }
  return resolved;
}

void PrintAppLine(std::ostream& out, const std::string& name, bool selected) {
  // Name "Foo", selected, prints "Apps\tFoo\tFoo\t1".
  out << "Apps\t" << name << '\t' << name << '\t' << (selected ? 1 : 0) << '\n';
}

void PrintAppLines(std::ostream& out, const std::string& settingsFile,
                   const definitions::DefinitionSet& set, bool all) {
  const std::map<std::string, bool> selection = definitions::ReadAppsSelection(settingsFile);
  for (size_t i = 0; i < set.entries.size(); ++i) {
    if (!all && !set.detected[i]) continue;
    PrintAppLine(out, set.entries[i].name, definitions::IsSelected(selection, set.entries[i].name));
  }
}

}  // namespace cli
