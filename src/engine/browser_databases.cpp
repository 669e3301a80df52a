/*
 * Cleans browser cookie and history databases row by row rather than as whole files, for the
 * built-in tracks and for definition DatabaseKeys. Cookie cleaning depends on the site keep list:
 * with none, stores are deleted as files; with some, only other hosts' rows go. Every database
 * result passes through Account, which adds released bytes or collects why the file was left.
 * FinishRow turns the collected reasons into the row's final status once all files are handled.
 * DatabaseKeyRun carries an entry's exclusions, its lazily loaded keep list and those reasons
 * across all its keys.
 */
#include "engine/browser_databases.h"

#include <optional>
#include <set>

#include "browserdb/cookie_rows.h"
#include "browserdb/places_history.h"
#include "browserdb/profile_files.h"
#include "definitions/runner.h"
#include "keeplists/site_keep_list.h"
#include "platform/text.h"
#include "primitives/allerase.h"
#include "primitives/pattern_erase.h"
#include "primitives/protected_folders.h"

namespace engine {
namespace {

constexpr const char* kFirefoxProfiles = "\\Mozilla\\Firefox\\Profiles";
constexpr const char* kChromeProfile = "\\Google\\Chrome\\User Data\\Default";

// Adds what one database gave to the pass; a file left alone says why in the
// row's status and in the preview.
void Account(TrackRun& run, const std::string& path, const browserdb::DbOutcome& outcome,
             const char* kept, std::string& notCleaned) {
  // A non-empty reason means the file was left untouched, so no bytes are added. Reasons join with
  // "; ", as in "a: locked; b: damaged".
  if (!outcome.reason.empty()) {
    const std::string why = path + ": " + outcome.reason;
    if (run.preview()) allerase::ReportPreviewAction("left as it is: " + why);
    notCleaned += (notCleaned.empty() ? "" : "; ") + why;
    return;
  }
  run.AddBytes(outcome.bytesReleased);
  // A preview line is written only when rows would actually change.
  if (run.preview() && outcome.changed) {
    allerase::ReportPreviewAction("rows of " + path + ": " + outcome.summary + " (" + kept + ")");
  }
}

// With no reasons collected, the row's status is left as the run set it.
void FinishRow(TrackRun& run, const std::string& notCleaned) {
  if (!notCleaned.empty()) run.SetFinalStatus("Not cleaned: " + notCleaned);
}

void CleanCookieStores(TrackRun& run, Base base, const char* tail, const char* fileName) {
  const std::string folder = ResolveFolder(run, base);
  if (folder.empty()) return;
  const keeplists::SiteRules rules = keeplists::LoadSiteRules(run.environment().programFolder);
  // With an empty keep list, every file of that name anywhere under the profile tree is deleted
  // whole.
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

// A directory of the same name does not count as the database file.
bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(platform::Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// What one DatabaseKey meets in one folder.
class DatabaseKeyRun {
 public:
  DatabaseKeyRun(TrackRun& run, const definitions::Entry& entry,
                 const definitions::Folders& folders)
      : run_(run), exclusions_(definitions::ResolveFileExclusions(entry, folders)) {}

  // Adds why the folder was refused, if it was, to `reasons`.
  void Clean(const definitions::DatabaseKey& key, const std::string& folder,
             std::set<std::string>& reasons) {
    // With no keep list, ErasePatterns also applies the protected-path rule and the entry's
    // exclusions to each of the four names.
    if (key.action == definitions::DatabaseAction::Cookies && Rules().empty()) {
      // Nothing to keep: the store goes as a file, with the files SQLite
      // keeps beside it.
      allerase::PatternRequest request;
      request.folder = folder;
      request.patterns = {key.fileName, key.fileName + "-wal", key.fileName + "-shm",
                          key.fileName + "-journal"};
      request.exclusions = exclusions_;
      const allerase::PatternResult result = allerase::ErasePatterns(request);
      if (result.refused) reasons.insert(result.reason);
      run_.AddBytes(result.bytes);
      return;
    }
    // Row edits do not go through ErasePatterns, so the folder is judged here, as it would be for
    // a file named in it.
    if (const std::optional<std::string> reason =
            allerase::FolderRefusal(folder, allerase::Erasure::NamedInFolder)) {
      reasons.insert(*reason);
      return;
    }
    const std::string path = folder + "\\" + key.fileName;
    // A missing or excluded file is skipped without any reason recorded.
    if (!FileExists(path) || definitions::IsExcludedFile(path, exclusions_)) return;
    if (key.action == definitions::DatabaseAction::FirefoxHistory) {
      Account(run_, path, browserdb::ClearPlacesHistory(path, run_.preview()), "bookmarks kept",
              notCleaned_);
      return;
    }
    const keeplists::SiteRules& rules = Rules();
    const browserdb::KeepsHost keeps = [&rules](std::string_view host) {
      return rules.Keeps(host);
    };
    Account(run_, path, browserdb::DeleteCookiesExcept(path, keeps, run_.preview()),
            "sites to keep kept", notCleaned_);
  }

  const std::string& notCleaned() const { return notCleaned_; }

 private:
  // Read once per entry, when a cookie store is met.
  const keeplists::SiteRules& Rules() {
    // Loaded at most once per DatabaseKeyRun, on first use. Later calls return the same object,
    // valid while the run exists.
    if (!rules_) rules_ = keeplists::LoadSiteRules(run_.environment().programFolder);
    return *rules_;
  }

  TrackRun& run_;
  std::vector<allerase::PatternExclusion> exclusions_;
  std::optional<keeplists::SiteRules> rules_;
  std::string notCleaned_;
};

}  // namespace

// With an unreadable exclusion, each key is reported and nothing is cleaned or counted. A key with
// its own unreadable reason is reported and skipped while the others run.
void RunDatabaseKeys(TrackRun& run, const definitions::Entry& entry,
                     const definitions::Folders& folders) {
  if (entry.databaseKeys.empty()) return;
  if (entry.unreadableExclusion) {
    for (const definitions::DatabaseKey& key : entry.databaseKeys) {
      allerase::ReportPreviewRefusal(key.text, definitions::kUnreadableExclusion);
    }
    return;
  }
  DatabaseKeyRun keyRun(run, entry, folders);
  for (const definitions::DatabaseKey& key : entry.databaseKeys) {
    if (!key.unreadable.empty()) {
      allerase::ReportPreviewRefusal(key.text, key.unreadable);
      continue;
    }
    std::set<std::string> reasons;
    for (const std::string& path : folders.Resolve(key.path)) {
      for (const std::string& folder : allerase::ExpandFolderPattern(path)) {
        // Checked before each folder, so a cancel request stops cleaning at the next folder rather
        // than in the middle of one.
        if (allerase::CancelRequested()) break;
        keyRun.Clean(key, folder, reasons);
      }
    }
    // One line a key, however many folders its wildcards found refused.
    if (!reasons.empty()) {
      std::string joined;
      for (const std::string& reason : reasons) joined += (joined.empty() ? "" : ", ") + reason;
      allerase::ReportPreviewRefusal(key.text, joined);
    }
  }
  // A single status covers every key of the entry, set after all of them have run.
  FinishRow(run, keyRun.notCleaned());
}

// Every places.sqlite file under the roaming Firefox profiles is cleaned, and each file's outcome
// is accounted separately.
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
