/*
 * Loads, unloads and saves the settings window's models together, with all paths derived from the
 * program folder. Load fills the selection, the custom items and the plug-in list and marks the
 * state loaded. The apps model is filled only by the first apps() call, and Save writes its
 * changes only if that call happened.
 */
#include "catalogue/settings_state.h"

#include "catalogue/catalogue.h"
#include "definitions/apps_selection.h"
#include "definitions/definition_set.h"

namespace catalogue {

void SettingsState::Load(const std::string& programFolder) {
  selection_.Load(SettingsFile(programFolder));
  customItems_.Load(CustomStoreFile(programFolder));
  // AddList appends, so without this a second Load would list every plug-in twice.
  plugins_.Clear();
  plugins_.AddList(PluginFolder(programFolder), plugin_file::kExtension);
  loaded_ = true;
}

void SettingsState::Unload() {
  loaded_ = false;
  selection_.Reset();
  customItems_.Clear();
  plugins_.Clear();
  // Replaced by a default-constructed model, which discards any unsaved apps changes.
  apps_ = definitions::AppsModel();
}

definitions::AppsModel& SettingsState::apps(const std::string& programFolder) {
  if (!apps_.loaded()) {
    definitions::DefinitionSet set = definitions::LoadDefinitionSet(programFolder);
    std::vector<definitions::Entry> detected;
    for (size_t i = 0; i < set.entries.size(); ++i) {
      // Only detected definitions are kept, moved out of the local set.
      if (set.detected[i]) detected.push_back(std::move(set.entries[i]));
    }
    apps_.Load(detected, definitions::ReadAppsSelection(SettingsFile(programFolder)));
  }
  return apps_;
}

DWORD SettingsState::Save(const std::string& programFolder) const {
  selection_.Save(SettingsFile(programFolder));
  if (apps_.loaded()) {
    std::vector<std::string> on;
    std::vector<std::string> off;
    // Changes are split by their new flag so that each value is written in one call.
    for (const auto& [name, checked] : apps_.Changes()) (checked ? on : off).push_back(name);
    if (!on.empty()) definitions::WriteAppsSelection(SettingsFile(programFolder), on, true);
    if (!off.empty()) definitions::WriteAppsSelection(SettingsFile(programFolder), off, false);
  }
  const DWORD error = customItems_.Save(CustomStoreFile(programFolder));
  if (error != ERROR_SUCCESS) return error;
  plugins_.WriteBack(programFolder);
  return ERROR_SUCCESS;
}

std::vector<std::string> SettingsState::MarkedPlugins(const std::string& programFolder) {
  EnsureLoaded(programFolder);
  return plugins_.MarkedNames();
}

}  // namespace catalogue
