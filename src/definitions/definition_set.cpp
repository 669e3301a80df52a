/*
 * Loads a program folder's definitions and records, for each entry, whether it is detected here.
 * One detection cache is shared across all entries, so folders and keys that many entries name are
 * looked up only once.
 */
#include "definitions/definition_set.h"

#include "definitions/detection.h"
#include "definitions/loader.h"
#include "primitives/inifun.h"

namespace definitions {

DefinitionSet LoadDefinitionSet(const std::string& programFolder) {
  return LoadDefinitionSet(programFolder, SystemFolders(),
                           WindowsVersionNumber(Inifun::GetWindowsVersion()));
}

DefinitionSet LoadDefinitionSet(const std::string& programFolder, Folders folders,
                                double windowsVersion) {
  DefinitionSet set;
  // Moved in before detection starts, because the context points at set.folders rather than at the
  // parameter.
  set.folders = std::move(folders);
  set.entries = LoadDefinitions(programFolder);
  set.detected.reserve(set.entries.size());
  DetectionCache cache;
  const DetectContext context{&set.folders, windowsVersion, &cache};
  for (const Entry& entry : set.entries) {
    bool detected = false;
    try {
      detected = IsDetected(entry, context);
    } catch (...) {
      // Not shown, never run.
    }
    set.detected.push_back(detected);
  }
  return set;
}

}  // namespace definitions
