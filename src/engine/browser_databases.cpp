#include "engine/browser_databases.h"

#include "browserdb/cookie_rows.h"
#include "browserdb/places_history.h"
#include "browserdb/profile_files.h"
#include "keeplists/site_keep_list.h"
#include "primitives/allerase.h"

namespace engine {
namespace {

constexpr const char* kFirefoxProfiles = "\\Mozilla\\Firefox\\Profiles";
constexpr const char* kChromeProfile = "\\Google\\Chrome\\User Data\\Default";

// Adds what one database gave to the pass; a file left alone says why in the
// row's status and in the preview.
void Account(TrackRun& run, const std::string& path, const browserdb::DbOutcome& outcome,
             const char* kept, std::string& notCleaned) {
  if (!outcome.reason.empty()) {
    const std::string why = path + ": " + outcome.reason;
    if (run.preview()) allerase::ReportPreviewAction("left as it is: " + why);
    notCleaned += (notCleaned.empty() ? "" : "; ") + why;
    return;
  }
  run.AddBytes(outcome.bytesReleased);
  if (run.preview() && outcome.changed) {
    allerase::ReportPreviewAction("rows of " + path + ": " + outcome.summary + " (" + kept + ")");
  }
}

void FinishRow(TrackRun& run, const std::string& notCleaned) {
  if (!notCleaned.empty()) run.SetFinalStatus("Not cleaned: " + notCleaned);
}

void CleanCookieStores(TrackRun& run, Base base, const char* tail, const char* fileName) {
  const std::string folder = ResolveFolder(run, base);
  if (folder.empty()) return;
  const keeplists::SiteRules rules = keeplists::LoadSiteRules(run.environment().programFolder);
  if (rules.empty()) {
    run.AddBytes(allerase::DeleteNamedFilesInTree(folder + tail, fileName));
    return;
  }
  std::string notCleaned;
  const browserdb::KeepsHost keeps = [&rules](std::string_view host) { return rules.Keeps(host); };
  for (const std::string& path : browserdb::FindNamedFiles(folder + tail, fileName)) {
    Account(run, path, browserdb::DeleteCookiesExcept(path, keeps, run.preview()), "sites to keep kept",
            notCleaned);
  }
  FinishRow(run, notCleaned);
}

}  // namespace

void CleanFirefoxHistory(TrackRun& run) {
  const std::string folder = ResolveFolder(run, Base::Roaming);
  if (folder.empty()) return;
  std::string notCleaned;
  for (const std::string& path :
       browserdb::FindNamedFiles(folder + kFirefoxProfiles, "places.sqlite")) {
    Account(run, path, browserdb::ClearPlacesHistory(path, run.preview()), "bookmarks kept",
            notCleaned);
  }
  FinishRow(run, notCleaned);
}

void CleanFirefoxCookies(TrackRun& run) {
  CleanCookieStores(run, Base::Roaming, kFirefoxProfiles, "cookies.sqlite");
}

void CleanChromeCookies(TrackRun& run) {
  CleanCookieStores(run, Base::Local, kChromeProfile, "Cookies");
}

}  // namespace engine
