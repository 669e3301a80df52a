// The custom items track: the files and folders of the custom items store,
// each erased according to its type. The pass reads the store itself; it
// does not need the settings window.
//
// A file goes through DeleteSingleFile and a folder, with its contents,
// through DeleteFolderTree; neither forces, so read-only items stay, and only
// what is deleted counts. A folder the protected-folder
// rule refuses (a line of a hand-edited store) is skipped. Lines without a
// type, and types other than exactly "File" and "Folder", erase nothing.
#include "catalogue/custom_items.h"
#include "engine/families.h"
#include "primitives/allerase.h"

namespace engine {
namespace {

constexpr const char* kNoStore = "Fail, Can't find file!";

void CleanCustomItems(TrackRun& run) {
  const std::optional<std::vector<catalogue::StoreLine>> lines =
      catalogue::ReadCustomStore(catalogue::CustomStoreFile(run.environment().programFolder));
  if (!lines) {
    run.SetFinalStatus(kNoStore);
    return;
  }
  for (const catalogue::StoreLine& line : *lines) {
    if (allerase::CancelRequested()) return;
    if (!line.type) continue;
    try {
      if (*line.type == catalogue::kFileType) {
        run.AddBytes(allerase::DeleteSingleFile(line.path));
      } else if (*line.type == catalogue::kFolderType) {
        run.AddBytes(allerase::DeleteFolderTree(line.path));
      }
    } catch (...) {
      // An item that fails is skipped; the next one runs.
    }
  }
}

constexpr TrackRow kCustomTracks[] = {
    {"Custom", "Custom", "Custom Item", 70, {Call(&CleanCustomItems)}},
};

}  // namespace

std::span<const TrackRow> CustomTracks() {
  return kCustomTracks;
}

}  // namespace engine
