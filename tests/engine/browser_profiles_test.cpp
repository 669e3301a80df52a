// Murvane's own definitions, as shipped, on the profiles of four browsers of
// today: a preview lists exactly what the pass then removes or changes, and
// every other file is left byte for byte as it was.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "catalogue/catalogue.h"
#include "definitions/apps_selection.h"
#include "definitions/definition_set.h"
#include "platform/process.h"
#include "platform/text.h"
#include "support/browser_databases.h"
#include "track_pass.h"

namespace {

using testing_support::QueryCount;
using testing_support::QueryTexts;
using track_tests::PreviewRecorder;
using track_tests::TrackPass;

// The expected result for one fixture file. Gone means the pass deletes it and the preview lists
// it as a file. Stays means its bytes are the same after the pass. Rows means a history database
// that stays in place while its content changes.
enum class Fate { Gone, Stays, Rows };  // Rows: history rows out, bookmarks kept

struct FixtureFile {
  // Only the first character is read: 'L' puts the file under pass.local, and any other letter
  // puts it under pass.roaming.
  const char* base;  // "L" local application data, "R" roaming
  const char* path;
  Fate fate;
};

// Each prefix joins the literal that follows it by string literal concatenation, so every path in
// kFiles is one relative literal under its base folder.
#define CHROME "Google\\Chrome\\User Data\\"
#define EDGE "Microsoft\\Edge\\User Data\\"
#define BRAVE "BraveSoftware\\Brave-Browser\\User Data\\"
#define FOX "Mozilla\\Firefox\\Profiles\\"

// The one table for both what the test creates and what it expects. Every Rows entry sits under
// "R", and the final checks build Rows paths from pass.roaming alone, so a Rows file under "L"
// would be looked for in the wrong folder.
const FixtureFile kFiles[] = {
    {"L", CHROME "Local State", Fate::Stays},
    {"L", CHROME "Default\\Cache\\Cache_Data\\data_0", Fate::Gone},
    {"L", CHROME "Default\\Code Cache\\js\\index-dir\\the-real-index", Fate::Gone},
    {"L", CHROME "Default\\GPUCache\\data_1", Fate::Gone},
    {"L", CHROME "Default\\Network\\Cookies", Fate::Gone},
    {"L", CHROME "Default\\History", Fate::Gone},
    {"L", CHROME "Default\\Visited Links", Fate::Gone},
    {"L", CHROME "Default\\Login Data", Fate::Gone},
    {"L", CHROME "Default\\Web Data", Fate::Gone},
    {"L", CHROME "Default\\Sessions\\Session_13390000000000001", Fate::Gone},
    {"L", CHROME "Default\\Bookmarks", Fate::Stays},
    {"L", CHROME "Default\\Preferences", Fate::Stays},
    {"L", CHROME "Default\\Extensions\\abcdefgh\\1.0_0\\manifest.json", Fate::Stays},
    {"L", CHROME "Profile 1\\Cache\\Cache_Data\\f_000001", Fate::Gone},
    {"L", CHROME "Profile 1\\History", Fate::Gone},
    {"L", CHROME "Profile 1\\Network\\Cookies", Fate::Gone},
    {"L", CHROME "Profile 1\\Shortcuts", Fate::Gone},
    {"L", CHROME "Profile 1\\Bookmarks", Fate::Stays},
    {"L", CHROME "Profile 1\\Preferences", Fate::Stays},
    {"L", CHROME "Profile 1\\Extensions\\ijklmnop\\2.1_0\\background.js", Fate::Stays},
    {"L", EDGE "Default\\Cache\\Cache_Data\\data_0", Fate::Gone},
    {"L", EDGE "Default\\Network\\Cookies", Fate::Gone},
    {"L", EDGE "Default\\History", Fate::Gone},
    {"L", EDGE "Default\\Login Data", Fate::Gone},
    {"L", EDGE "Default\\Bookmarks", Fate::Stays},
    {"L", EDGE "Default\\Preferences", Fate::Stays},
    {"L", EDGE "Default\\Extensions\\qrstuvwx\\1.2_0\\manifest.json", Fate::Stays},
    {"L", BRAVE "Default\\Code Cache\\wasm\\index", Fate::Gone},
    {"L", BRAVE "Default\\Cookies", Fate::Gone},
    {"L", BRAVE "Default\\Top Sites", Fate::Gone},
    {"L", BRAVE "Default\\Current Session", Fate::Gone},
    {"L", BRAVE "Default\\Bookmarks", Fate::Stays},
    {"L", BRAVE "Default\\Preferences", Fate::Stays},
    {"R", "Mozilla\\Firefox\\profiles.ini", Fate::Stays},
    {"R", FOX "a1b2c3.default-release\\places.sqlite", Fate::Rows},
    {"R", FOX "a1b2c3.default-release\\cookies.sqlite", Fate::Gone},
    {"R", FOX "a1b2c3.default-release\\formhistory.sqlite", Fate::Gone},
    {"R", FOX "a1b2c3.default-release\\logins.json", Fate::Gone},
    {"R", FOX "a1b2c3.default-release\\key4.db", Fate::Gone},
    {"R", FOX "a1b2c3.default-release\\sessionstore.jsonlz4", Fate::Gone},
    {"R", FOX "a1b2c3.default-release\\sessionstore-backups\\recovery.jsonlz4", Fate::Gone},
    {"R", FOX "a1b2c3.default-release\\prefs.js", Fate::Stays},
    {"R", FOX "a1b2c3.default-release\\favicons.sqlite", Fate::Stays},
    {"R", FOX "a1b2c3.default-release\\extensions\\addon@example.org.xpi", Fate::Stays},
    {"R", FOX "x9y8z7.work\\places.sqlite", Fate::Rows},
    {"R", FOX "x9y8z7.work\\cookies.sqlite", Fate::Gone},
    {"R", FOX "x9y8z7.work\\prefs.js", Fate::Stays},
    {"R", FOX "x9y8z7.work\\extensions\\uBlock0@raymondhill.net.xpi", Fate::Stays},
    {"L", FOX "a1b2c3.default-release\\cache2\\entries\\0A1B2C3D4E5F", Fate::Gone},
    {"L", FOX "a1b2c3.default-release\\startupCache\\startupCache.8.little", Fate::Gone},
    {"L", FOX "x9y8z7.work\\cache2\\index", Fate::Gone},
};

// Every file below `root`, by full path, with its content.
void Collect(const std::string& root, std::map<std::string, std::string>& files) {
  // Recurses into each subfolder. Keys are the root plus the names found, in the case the file
  // system reports them. A root that cannot be listed adds nothing to the map.
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((root + "\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = entry.cFileName;
    // The dot entries name this folder and its parent; following them would recurse without end.
    if (name == "." || name == "..") continue;
    const std::string path = root + "\\" + name;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      Collect(path, files);
    } else {
      files[path] = testing_support::ReadFile(path);
    }
  } while (FindNextFileA(find, &entry));
  // Reached only when FindFirstFileA succeeded, so the handle being closed is a valid one.
  FindClose(find);
}

// Every set compares lowercased paths, so a difference in case between the table, the file system
// and the engine's item paths does not count as a mismatch.
std::string Lower(const std::string& text) {
  return platform::ToLowerAscii(text);
}

TEST(BrowserProfiles, PreviewListsExactlyWhatTheOwnDefinitionsCleanAndTheRestStays) {
  TrackPass pass;
  // The shipped definitions, as the program folder's apps\ holds them.
  testing_support::MakeFolders(pass.program + "\\apps");
  // All four shipped files must be present; with any one missing, the loaded set would lack that
  // file's entries.
  for (const char* file : {"chromium.ini", "firefox.ini", "windows.ini", "electron.ini"}) {
    ASSERT_TRUE(CopyFileA((platform::ExecutableFolder() + "\\apps\\" + file).c_str(),
                          (pass.program + "\\apps\\" + file).c_str(), FALSE))
        << file;
  }
  // A factory used twice: as the environment's folder source for the pass, and to load the set
  // below. This way the selection and the pass resolve %AppData% and %LocalAppData% to the same
  // scratch folders.
  const auto folders = [&pass] {
    definitions::Folders result;
    result.Set("appdata", {pass.roaming});
    result.Set("localappdata", {pass.local});
    return result;
  };
  pass.environment.definitionFolders = folders;

  std::set<std::string> gone;
  std::set<std::string> rows;
  for (const FixtureFile& file : kFiles) {
    const std::string path = (file.base[0] == 'L' ? pass.local : pass.roaming) + "\\" + file.path;
    if (file.fate == Fate::Rows) {
      // A real history database, so its rows can be counted afterwards; its path goes into rows,
      // not gone.
      testing_support::MakeFirefoxPlaces(path);
      rows.insert(Lower(path));
      continue;
    }
    // The content includes the relative path, so no two fixture files hold the same bytes.
    testing_support::WriteFile(path, std::string("content of ") + file.path);
    if (file.fate == Fate::Gone) gone.insert(Lower(path));
  }

  // Every entry of the four browsers, as a user ticks them.
  const definitions::DefinitionSet set =
      definitions::LoadDefinitionSet(pass.program, folders(), 10.0);
  std::vector<std::string> chosen;
  // An entry is chosen when its name starts with one of the four prefixes; the trailing space
  // keeps a name that merely begins with the same word from matching. Each chosen entry must be
  // detected, since all its folders were just created.
  for (size_t i = 0; i < set.entries.size(); ++i) {
    const std::string& name = set.entries[i].name;
    for (const char* browser : {"Google Chrome ", "Microsoft Edge ", "Brave ", "Firefox "}) {
      if (name.starts_with(browser)) {
        EXPECT_TRUE(set.detected[i]) << name;
        chosen.push_back(name);
      }
    }
  }
  // A floor rather than an exact count: entries added to the shipped files keep the test passing,
  // while a mostly empty set fails it.
  ASSERT_GE(chosen.size(), 24u);
  ASSERT_TRUE(definitions::WriteAppsSelection(catalogue::SettingsFile(pass.program), chosen, true));

  std::map<std::string, std::string> before;
  Collect(pass.local, before);
  Collect(pass.roaming, before);
  // Equal sizes show that each table row made one distinct file and that nothing else lies under
  // the two roots.
  ASSERT_EQ(before.size(), std::size(kFiles));

  PreviewRecorder recorder;
  pass.Preview(recorder);
  std::set<std::string> listed;
  std::set<std::string> listedRows;
  for (const allerase::ErasedItem& item : recorder.items) {
    const std::string text = Lower(platform::Narrow(item.path));
    EXPECT_NE(item.kind, allerase::ItemKind::Refused) << text;
    if (item.kind == allerase::ItemKind::File) listed.insert(text);
    // The database path is the text between "rows of " (eight characters) and the first ": ". The
    // drive's colon is followed by a backslash, not a space, so it is not taken. For example,
    // "rows of c:\x\places.sqlite: 3 visits" gives "c:\x\places.sqlite".
    if (item.kind == allerase::ItemKind::Action && text.starts_with("rows of ")) {
      listedRows.insert(text.substr(8, text.find(": ") - 8));
    }
  }
  std::map<std::string, std::string> afterPreview;
  Collect(pass.local, afterPreview);
  Collect(pass.roaming, afterPreview);
  // The preview must leave every file's content as it was.
  EXPECT_EQ(afterPreview, before);

  const engine::PassOutcome outcome = pass.Run();
  // Every track row of the real pass must end as done.
  for (const auto& row : pass.TrackRows()) EXPECT_EQ(row.status, engine::kDone) << row.caption;
  std::map<std::string, std::string> after;
  Collect(pass.local, after);
  Collect(pass.roaming, after);
  std::set<std::string> removed;
  std::set<std::string> changed;
  // Only files that existed before are compared, so a file the pass creates would appear in
  // neither set.
  for (const auto& [path, content] : before) {
    const auto now = after.find(path);
    if (now == after.end()) {
      removed.insert(Lower(path));
    } else if (now->second != content) {
      changed.insert(Lower(path));
    }
  }
  // What the preview listed is what went, and what the table says goes.
  EXPECT_EQ(listed, removed);
  // The deleted files are exactly the table's Gone entries, no more and no fewer.
  EXPECT_EQ(removed, gone);
  EXPECT_EQ(listedRows, changed);
  // Only the Rows databases changed in content; every Stays file is byte for byte the same.
  EXPECT_EQ(changed, rows);
  EXPECT_GT(outcome.totals.bytes, 0);
  // In each edited history database the bookmarks remain, no visit is left, and SQLite's integrity
  // check still reports "ok".
  for (const FixtureFile& file : kFiles) {
    if (file.fate != Fate::Rows) continue;
    const std::string path = pass.roaming + "\\" + file.path;
    EXPECT_EQ(QueryCount(path, "SELECT count(*) FROM moz_bookmarks"), 4);
    EXPECT_EQ(QueryCount(path, "SELECT count(*) FROM moz_historyvisits"), 0);
    EXPECT_EQ(QueryTexts(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  }
}

}  // namespace
