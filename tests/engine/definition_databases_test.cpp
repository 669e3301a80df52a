// Definitions that clean inside browser databases (DatabaseKey): Firefox's
// history with its bookmarks kept, cookie stores with sites to keep (rows)
// or without (files), and databases Murvane cannot trust left as they are.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/catalogue.h"
#include "definitions/apps_selection.h"
#include "platform/text.h"
#include "support/browser_databases.h"
#include "track_pass.h"

namespace {

using testing_support::Exists;
using testing_support::QueryCount;
using testing_support::QueryTexts;
using testing_support::ReadFile;
using testing_support::WriteFile;
using track_tests::PreviewRecorder;
using track_tests::TrackPass;
using track_tests::TreeBytes;

// Each DatabaseKey line is a folder, a file name and a kind, with * in the folder standing for
// every profile folder. Crow's Guest Profile store is excluded by a FILE line. The three System
// Cookies lines are each refused: one points into the system folder, one has a ".." step, and one
// names the kind WIPE.
constexpr const char* kDefinitions =
    "[Fox History *]\n"
    "DatabaseKey1=%AppData%\\Fox\\Profiles\\*|places.sqlite|FIREFOX_HISTORY\n"
    "[Fox Cookies *]\n"
    "DatabaseKey1=%AppData%\\Fox\\Profiles\\*|cookies.sqlite|COOKIES\n"
    "[Crow Cookies *]\n"
    "DatabaseKey1=%LocalAppData%\\Crow\\User Data\\*\\Network|Cookies|COOKIES\n"
    "ExcludeKey1=FILE|%LocalAppData%\\Crow\\User Data\\Guest Profile\\Network\\|Cookies\n"
    "[System Cookies *]\n"
    "DatabaseKey1=%WinDir%\\System32|cookies.sqlite|COOKIES\n"
    "DatabaseKey2=%AppData%\\Fox\\Gone\\..\\Profiles\\*|cookies.sqlite|COOKIES\n"
    "DatabaseKey3=%AppData%\\Fox\\Profiles\\*|cookies.sqlite|WIPE\n";

// With ".example.com" as a site to keep, the three example hosts stay and the two tracker hosts
// go. kKept is in the byte order ORDER BY returns, where '.' sorts before letters.
const std::vector<std::string> kHosts = {"example.com", ".example.com", "www.example.com",
                                         ".tracker.net", "ads.tracker.net"};
const std::vector<std::string> kKept = {".example.com", "example.com", "www.example.com"};

class DefinitionDatabases : public ::testing::Test {
 protected:
  void SetUp() override {
    // %WinDir% maps to the real Windows folder, so the System Cookies line points at a real system
    // path while the rest stay in scratch folders.
    pass.environment.definitionFolders = [this] {
      definitions::Folders folders;
      folders.Set("appdata", {pass.roaming});
      folders.Set("localappdata", {pass.local});
      char windows[MAX_PATH] = {};
      GetWindowsDirectoryA(windows, MAX_PATH);
      folders.Set("windir", {windows});
      return folders;
    };
    WriteFile(pass.program + "\\winapp2.ini", kDefinitions);
    ASSERT_TRUE(definitions::WriteAppsSelection(
        catalogue::SettingsFile(pass.program),
        {"Fox History", "Fox Cookies", "Crow Cookies", "System Cookies"}, true));
    // Each browser gets a bad file beside its valid stores: plain text where one places.sqlite
    // should be, and a Crow store whose text does not begin with the SQLite 3 header. The guest
    // store is valid but excluded.
    testing_support::MakeFirefoxPlaces(places);
    WriteFile(badPlaces, "not a database, but the user's file all the same");
    testing_support::MakeFirefoxCookies(foxCookies, kHosts);
    testing_support::MakeChromiumCookies(crowCookies, kHosts);
    WriteFile(badCrowCookies, "SQLite format 2 and then some");
    testing_support::MakeChromiumCookies(guestCookies, kHosts);
  }

  // The sum over both roots, compared before and after to show that the preview writes nothing and
  // that the reported bytes equal what the pass removed.
  double ProfileBytes() const { return TreeBytes(pass.roaming) + TreeBytes(pass.local); }

  // The status of the named row, or null when the pass showed no such row.
  const std::string* Row(const std::string& name) {
    const testing_support::RecordingView::Row* row = pass.view.FindRow(name);
    return row ? &row->status : nullptr;
  }

  TrackPass pass;
  // Members are built in declaration order, so pass exists, with its roaming and local folders
  // set, before these paths are made from them.
  const std::string fox = pass.roaming + "\\Fox\\Profiles";
  const std::string places = fox + "\\a1.default\\places.sqlite";
  const std::string badPlaces = fox + "\\b2.work\\places.sqlite";
  const std::string foxCookies = fox + "\\b2.work\\cookies.sqlite";
  const std::string crow = pass.local + "\\Crow\\User Data";
  const std::string crowCookies = crow + "\\Default\\Network\\Cookies";
  const std::string badCrowCookies = crow + "\\Profile 1\\Network\\Cookies";
  const std::string guestCookies = crow + "\\Guest Profile\\Network\\Cookies";
};

TEST_F(DefinitionDatabases, WithSitesToKeepRowsGoAndFilesStay) {
  WriteFile(pass.program + "\\keepsite.dat", ".example.com\r\n");
  const double before = ProfileBytes();

  PreviewRecorder recorder;
  pass.Preview(recorder);
  EXPECT_TRUE(recorder.HasAction(L"rows of " + platform::Widen(places) + L": 2006 visits"));
  EXPECT_TRUE(recorder.HasAction(L"(bookmarks kept)"));
  EXPECT_TRUE(recorder.HasAction(L"rows of " + platform::Widen(foxCookies) +
                                 L": 2 cookies of 2 sites not kept (sites to keep kept)"));
  EXPECT_TRUE(recorder.HasAction(L"rows of " + platform::Widen(crowCookies) + L": 2 cookies"));
  EXPECT_TRUE(recorder.HasAction(L"left as it is: " + platform::Widen(badPlaces) +
                                 L": not an SQLite database"));
  EXPECT_TRUE(recorder.HasAction(L"left as it is: " + platform::Widen(badCrowCookies) +
                                 L": not an SQLite database"));
  // The excluded guest store is never named.
  EXPECT_FALSE(recorder.HasAction(platform::Widen(guestCookies)));
  EXPECT_TRUE(recorder.HasRefusal(L"%WinDir%\\System32|cookies.sqlite|COOKIES"));
  // Lines that cannot be run are named, as written.
  EXPECT_TRUE(recorder.HasRefusal(L"%AppData%\\Fox\\Gone\\..\\Profiles\\*|cookies.sqlite|COOKIES"));
  EXPECT_TRUE(recorder.HasRefusal(L"%AppData%\\Fox\\Profiles\\*|cookies.sqlite|WIPE"));
  // With a site to keep, cookie stores are edited row by row, so the preview lists no file at all.
  EXPECT_EQ(recorder.CountOf(allerase::ItemKind::File), 0);
  EXPECT_EQ(ProfileBytes(), before);

  const engine::PassOutcome outcome = pass.Run();
  ASSERT_NE(Row("Fox History"), nullptr);
  // A track with a bad database ends with that path and the reason. A track whose databases all
  // opened ends as done.
  EXPECT_EQ(*Row("Fox History"), "Not cleaned: " + badPlaces + ": not an SQLite database");
  EXPECT_EQ(*Row("Fox Cookies"), engine::kDone);
  EXPECT_EQ(*Row("Crow Cookies"), "Not cleaned: " + badCrowCookies + ": not an SQLite database");
  // The bytes reported are exactly how much smaller the profile trees became.
  EXPECT_EQ(outcome.totals.bytes, before - ProfileBytes());
  EXPECT_GT(outcome.totals.bytes, 0);

  EXPECT_EQ(QueryCount(places, "SELECT count(*) FROM moz_bookmarks"), 4);
  EXPECT_EQ(QueryCount(places, "SELECT count(*) FROM moz_historyvisits"), 0);
  EXPECT_EQ(QueryTexts(places, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  EXPECT_EQ(QueryTexts(foxCookies, "SELECT host FROM moz_cookies ORDER BY host"), kKept);
  EXPECT_EQ(QueryTexts(crowCookies, "SELECT host_key FROM cookies ORDER BY host_key"), kKept);
  // All five rows remain in the excluded store.
  EXPECT_EQ(QueryCount(guestCookies, "SELECT count(*) FROM cookies"), 5);  // excluded
  // The bad files keep their exact content.
  EXPECT_EQ(ReadFile(badPlaces), "not a database, but the user's file all the same");
  EXPECT_EQ(ReadFile(badCrowCookies), "SQLite format 2 and then some");
}

TEST_F(DefinitionDatabases, WithoutSitesToKeepCookieStoresGoAsFiles) {
  // Only blank lines and spaces, which count as no site to keep, so whole cookie stores are
  // deleted as files.
  WriteFile(pass.program + "\\keepsite.dat", "\r\n  \r\n");
  // What SQLite keeps beside a store goes with it.
  WriteFile(foxCookies + "-wal", "");
  WriteFile(crowCookies + "-journal", "journal");
  const double before = ProfileBytes();

  PreviewRecorder recorder;
  pass.Preview(recorder);
  std::set<std::wstring> listed;
  for (const allerase::ErasedItem& item : recorder.items) {
    if (item.kind == allerase::ItemKind::File) listed.insert(item.path);
  }
  const std::set<std::wstring> stores = {
      platform::Widen(foxCookies), platform::Widen(foxCookies + "-wal"),
      platform::Widen(crowCookies), platform::Widen(crowCookies + "-journal"),
      platform::Widen(badCrowCookies)};
  // Deleting needs no valid database, so the bad Crow store goes too, while the excluded guest
  // store is not listed.
  EXPECT_EQ(listed, stores);
  EXPECT_EQ(ProfileBytes(), before);

  const engine::PassOutcome outcome = pass.Run();
  for (const std::wstring& store : stores) EXPECT_FALSE(Exists(platform::Narrow(store)));
  EXPECT_TRUE(Exists(guestCookies));
  EXPECT_EQ(*Row("Fox Cookies"), engine::kDone);
  EXPECT_EQ(*Row("Crow Cookies"), engine::kDone);
  EXPECT_EQ(outcome.totals.bytes, before - ProfileBytes());
  // The history track still edits rows rather than deleting the file, so the bookmarks stay.
  EXPECT_EQ(QueryCount(places, "SELECT count(*) FROM moz_bookmarks"), 4);
}

}  // namespace
