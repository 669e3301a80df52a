// The tracks of the three browsers that share Internet Explorer's stores:
// Internet Explorer (EXPLORER), AOL Explorer (AOL) and MSN Explorer (MSN).
//
// They erase typed addresses and form data in the registry, the cache,
// cookie, favourites and download folders, and start the browser's own
// clearing commands. Two keep lists are honoured: cookie files named in the
// cookie keep list survive, and the typed addresses of the typed-URL keep
// list are written back after their key is deleted. Which actions run
// depends on the Windows and Internet Explorer versions the main window read
// at its load (PassEnvironment).
//
// What the browser's own commands and the restart deletion remove is not
// counted: the pass cannot see it, and a total must only hold what went.
#include <string>

#include "engine/families.h"
#include "engine/ie_procedures.h"
#include "engine/internet_options.h"
#include "engine/pass_view.h"
#include "platform/process.h"
#include "platform/text.h"
#include "primitives/allerase.h"
#include "primitives/normal.h"
#include "primitives/regfun.h"

namespace engine {
namespace {

constexpr const char* kOnlyIe9 = "Only Support IE9.";
constexpr const char* kNeedReboot = "Need to reboot your computer!";
constexpr const char* kMainKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main";

int IeVersion(const TrackRun& run) {
  return run.environment().ieVersion;
}

void ClearHistoryFiles(TrackRun& run) {
  const std::string& windows = run.environment().windowsVersion;
  if (windows.empty() || windows[0] != '6') {
    ClearUrlHistory(run);
  } else {
    RunClearingCommand(run, kHistoryCommand);
  }
}

void ClearCache(TrackRun& run) {
  const std::string cache = IeUserShellFolder("Cache");
  if (!cache.empty()) run.AddBytes(allerase::DeleteAllFilesInTree(cache));
  if (IeVersion(run) > 6) RunClearingCommand(run, kTemporaryFilesCommand);
}

void SweepIeCookies(TrackRun& run) {
  SweepCookies(run, IeUserShellFolder("Cookies"));
}

void EmptyFavorites(TrackRun& run) {
  EmptyNamedFolder(run, IeUserShellFolder("Favorites"), "Favorites");
}

void ClearFormsAndPasswords(TrackRun& run) {
  if (IeVersion(run) > 6) {
    RunClearingCommand(run, kFormDataCommand);
    RunClearingCommand(run, kPasswordCommand);
  } else if (IeVersion(run) == 6) {
    ClearFormsByKeystrokes(run);
  }
  ActivateMainWindow(run);
}

void EmptyDownloadFolder(TrackRun& run) {
  if (IeVersion(run) < 9) {
    run.SetFinalStatus(kOnlyIe9);
    return;
  }
  const std::optional<std::string> value =
      regfun::ReadRegString(kMainKey, "Default Download Directory");
  if (!value || *value == regfun::kReadFailed) return;
  EmptyNamedFolder(run, Normal::ExpandUserProfile(platform::TrimSpaces(platform::CutAtNul(*value))),
                   "Downloads");
}

void RequireIe9(TrackRun& run) {
  if (IeVersion(run) < 9) run.SetFinalStatus(kOnlyIe9);
}

struct IndexFile {
  const char* shellFolder;
  const char* tail;
  const char* status;
};

const IndexFile kIndexFiles[] = {
    {"Cache", "\\Content.IE5\\index.dat", "Clearing IE Cache Index.dat File Content......"},
    {"History", "\\History.IE5\\index.dat", "Clearing IE History Index.dat File Content......"},
    {"Cookies", "\\index.dat", "Clearing IE Cookies Index.dat File Content......"},
};

// The index files are held open while Windows runs; they can only go at the
// next restart.
void DeleteIndexFilesAtRestart(TrackRun& run) {
  for (const IndexFile& index : kIndexFiles) {
    run.view().SetRowStatus(index.status);
    const std::string folder = IeUserShellFolder(index.shellFolder);
    if (folder.empty() || allerase::IsProtectedFolder(folder)) continue;
    const std::string file = folder + index.tail;
    if (Previewing(run)) {
      if (platform::FileExists(file)) {
        allerase::ReportPreviewAction("Delete " + file + " at the next restart");
      }
      continue;
    }
    Normal::DeleteFileAtRestart(file);
  }
  run.SetFinalStatus(kNeedReboot);
}

void DeleteInprivateIndex(TrackRun& run) {
  if (IeVersion(run) < 8) return;
  const std::optional<std::string> profile = platform::EnvironmentVariable("USERPROFILE");
  if (!profile || profile->empty()) return;
  run.AddBytes(allerase::DeleteNamedFileInFolder(*profile + "\\PrivacIE", "index.dat"));
}

void ResetAddons(TrackRun& run) {
  if (IeVersion(run) < 7) return;
  RunClearingCommand(run, kAllTracksCommand);
}

void RunHistoryCommandAfterIe6(TrackRun& run) {
  if (IeVersion(run) > 6) RunClearingCommand(run, kHistoryCommand);
}

// One row per track in pass order: section, key (as the pass reads it),
// status caption, progress set at the start, steps.
// clang-format off
const TrackRow kInternetExplorerTracks[] = {
    {"EXPLORER", "location", "IE Location Bar History", kNoProgress,
     {Call(ClearTypedAddresses)}},
    {"EXPLORER", "history", "IE Internet History Files", 5,
     {Call(ClearHistoryFiles)}},
    {"EXPLORER", "cache", "IE Internet Cache", 6,
     {Call(ClearCache)}},
    {"EXPLORER", "cookies", "IE Cookies", 8,
     {Call(SweepIeCookies)}},
    {"EXPLORER", "favorites", "IE Favorites", 10,
     {Call(EmptyFavorites)}},
    {"EXPLORER", "autocomplete", "IE Autocomplete Memory", 11,
     {RegKey(Base::HKCU, "Software\\Microsoft\\Internet Explorer\\IntelliForms\\SPW"),
      RegKey(Base::HKU, ".DEFAULT\\Software\\Microsoft\\Internet Explorer\\IntelliForms"),
      Call(ClearFormsAndPasswords)}},
    {"EXPLORER", "downloaded", "IE Downloaded Files(Only IE9)", 11,
     {Call(EmptyDownloadFolder)}},
    {"EXPLORER", "downloadedhistory", "IE Downloaded History(Only IE9)", 11,
     {Call(RequireIe9)}},
    {"EXPLORER", "index", "IE Index.dat Files", 11,
     {Call(DeleteIndexFilesAtRestart)}},
    {"EXPLORER", "inprivate", "IE Inprivate Filter", kNoProgress,
     {Call(DeleteInprivateIndex)}},
    {"EXPLORER", "addons", "IE Add-ons Settings", 12,
     {Call(ResetAddons)}},

    {"AOL", "Address", "AOL Explorer Address Bar History", 24,
     {Call(ClearTypedAddresses)}},
    {"AOL", "cookies", "AOL Explorer Cookies", 25,
     {Call(SweepIeCookies)}},
    {"AOL", "cache", "AOL Explorer Cache", 26,
     {Call(ClearCache)}},
    {"AOL", "history", "AOL Explorer History Files", 27,
     {Call(ClearUrlHistory),
      Call(RunHistoryCommandAfterIe6)}},

    // MSN Explorer keeps its cookies, cache and history in Internet
    // Explorer's stores, which the EXPLORER tracks clean; its own tracks only
    // show their rows.
    {"MSN", "Location", "MSN Explorer Address Bar History", 28,
     {RegKey(Base::HKCU, "Software\\Microsoft\\MSN6\\Users")}},
    {"MSN", "cookies", "MSN Explorer Cookies", 29,
     {}},
    {"MSN", "cache", "MSN Explorer Cache", 30,
     {}},
    {"MSN", "history", "MSN Explorer History Files", 31,
     {}},
};
// clang-format on

}  // namespace

std::span<const TrackRow> InternetExplorerTracks() {
  return kInternetExplorerTracks;
}

}  // namespace engine
