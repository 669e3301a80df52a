// What the cleaning settings window holds while it is loaded: the box states,
// the custom items list and the plug-in list. It lives for the whole run
// (the main window owns it), so the loaded state outlives the window: a pass
// that needs the plug-in list while the window is not loaded loads this
// state without a window, and the next opening of the window shows it as the
// pass loaded it. OK and Cancel unload it; the opening after that loads
// afresh from the settings file, the custom items store and the plug-in
// folder.
#pragma once

#include <string>
#include <vector>

#include "catalogue/custom_items.h"
#include "catalogue/plugin_list.h"
#include "catalogue/selection.h"
#include "definitions/apps_model.h"
#include "platform/win.h"

namespace catalogue {

class SettingsState {
 public:
  bool loaded() const { return loaded_; }

  // The load procedure's steps that read data: the flags (the e-mail groups
  // only where installed), the custom items list, the plug-in list.
  void Load(const std::string& programFolder);
  void EnsureLoaded(const std::string& programFolder) {
    if (!loaded_) Load(programFolder);
  }
  void Unload();

  // OK's steps, in order: the 140 flags, the custom items store, the plug-in
  // enable flags. ERROR_SUCCESS, or the error that kept the custom items
  // store as it was; the flags are saved by then and the plug-in files are
  // left alone.
  DWORD Save(const std::string& programFolder) const;

  // The plug-ins a pass runs: the marked entries, loading first if needed.
  std::vector<std::string> MarkedPlugins(const std::string& programFolder);

  Selection& selection() { return selection_; }
  const Selection& selection() const { return selection_; }
  CustomItemList& customItems() { return customItems_; }
  const CustomItemList& customItems() const { return customItems_; }
  // The cleaning definitions detected on this system with their [Apps]
  // flags; loaded the first time the window shows them (a pass has no need
  // of them here), saved by Save only when loaded.
  definitions::AppsModel& apps(const std::string& programFolder);
  const definitions::AppsModel& apps() const { return apps_; }
  PluginList& plugins() { return plugins_; }
  const PluginList& plugins() const { return plugins_; }

 private:
  bool loaded_ = false;
  Selection selection_;
  CustomItemList customItems_;
  PluginList plugins_;
  definitions::AppsModel apps_;
};

}  // namespace catalogue
