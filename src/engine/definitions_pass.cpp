/*
 * Runs the cleaning-definition entries of a pass. The [Apps] selection is read from the settings
 * file, and the definition set is loaded only when some entry is on. Each detected and selected
 * entry gets its own status row. Its erase rules and browser database keys add to the TrackRun's
 * totals. AnyDefinitionSelected answers the same question as that first check without loading any
 * definitions.
 */
#include "engine/definitions_pass.h"

#include "catalogue/catalogue.h"
#include "definitions/apps_selection.h"
#include "definitions/definition_set.h"
#include "definitions/detection.h"
#include "definitions/runner.h"
#include "engine/browser_databases.h"
#include "engine/cleaning_pass.h"
#include "engine/pass_view.h"
#include "engine/running_browsers.h"
#include "primitives/allerase.h"
#include "primitives/inifun.h"

namespace engine {

void RunSelectedDefinitions(TrackRun& run) {
  const std::string& programFolder = run.environment().programFolder;
  const std::map<std::string, bool> selection =
      definitions::ReadAppsSelection(catalogue::SettingsFile(programFolder));
  bool any = false;
  for (const auto& [name, on] : selection) any = any || on;
  // An empty or all-off selection returns before the definitions are loaded, so it costs only the
  // settings read.
  if (!any) return;
  const PassEnvironment& environment = run.environment();
  // When the environment supplies definitionFolders, its folders and the Windows version number
  // are passed to the loader; otherwise only the program folder is.
  const definitions::DefinitionSet set =
      environment.definitionFolders
          ? definitions::LoadDefinitionSet(programFolder, environment.definitionFolders(),
                                           definitions::WindowsVersionNumber(
                                               Inifun::GetWindowsVersion()))
          : definitions::LoadDefinitionSet(programFolder);
  PassView& view = run.view();
  // Named by the definition's line as written: that is what the user can
  // find in the file and change.
  const definitions::RefusalReport refused = [](const std::string& key, const std::string& reason) {
    allerase::ReportPreviewRefusal(key, reason);
  };
  // set.detected runs parallel to set.entries, indexed the same way.
  for (size_t i = 0; i < set.entries.size(); ++i) {
    const definitions::Entry& entry = set.entries[i];
    if (!set.detected[i] || !definitions::IsSelected(selection, entry.name)) continue;
    // Cancel is checked only for entries that would run, and it ends the remaining ones without
    // rows.
    if (allerase::CancelRequested()) break;
    view.Pump();
    const TrackRun::RowStart start = run.StartRow();
    // Done is set first, so an entry that throws still ends Done. EndRow after the catch closes
    // the row on every path.
    run.SetFinalStatus(kDone);
    view.AddRow(entry.name, "Cleaning " + entry.name + " ......");
    view.SetStatusLine("Cleaning " + entry.name + " ......");
    try {
      // A browser's entries wait for it to close, as its catalogue tracks do.
      if (BrowserMayBeCleaned(run, BrowserOfEntry(entry.name))) {
        const definitions::RunTotals totals = definitions::RunEntry(entry, set.folders, refused);
        run.AddBytes(totals.bytes);
        run.AddRegistry(totals.registry);
        RunDatabaseKeys(run, entry, set.folders);
      }
    } catch (...) {
      // The entry is over; the next one runs.
    }
    run.EndRow(start, "Apps", entry.name, entry.name);
  }
}

bool AnyDefinitionSelected(const std::string& programFolder) {
  for (const auto& [name, on] :
       definitions::ReadAppsSelection(catalogue::SettingsFile(programFolder))) {
    if (on) return true;
  }
  return false;
}

}  // namespace engine
