#include "catalogue/settings_state.h"

#include "catalogue/catalogue.h"

namespace catalogue {

void SettingsState::Load(const std::string& programFolder) {
  selection_.Load(SettingsFile(programFolder));
  customItems_.Load(CustomStoreFile(programFolder));
  plugins_.Clear();
  plugins_.AddList(PluginFolder(programFolder), plugin_file::kExtension);
  loaded_ = true;
}

void SettingsState::Unload() {
  loaded_ = false;
  selection_.Reset();
  customItems_.Clear();
  plugins_.Clear();
}

DWORD SettingsState::Save(const std::string& programFolder) const {
  selection_.Save(SettingsFile(programFolder));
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
