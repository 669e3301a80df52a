// The catalogue's browser tracks that clean inside databases: Firefox's
// history with its bookmarks kept, the cookies of sites to keep, and the
// tracks of a browser that is running.
#include <gtest/gtest.h>

#include "engine/running_browsers.h"
#include "platform/process.h"
#include "platform/text.h"
#include "support/browser_databases.h"
#include "running_chrome.h"
#include "track_pass.h"

namespace {

using testing_support::QueryCount;
using testing_support::QueryTexts;
using track_tests::PreviewRecorder;
using track_tests::RunningChrome;
using track_tests::TrackPass;
using track_tests::TreeBytes;

const std::string kFox1 = "\\Mozilla\\Firefox\\Profiles\\a1b2c3.default";
const std::string kFox2 = "\\Mozilla\\Firefox\\Profiles\\x9y8z7.work";
const std::string kChrome = "\\Google\\Chrome\\User Data\\Default";

TEST(BrowserDatabases, FirefoxHistoryLeavesBookmarksInEveryProfile) {
  TrackPass pass;
  const std::vector<std::string> places = {pass.roaming + kFox1 + "\\places.sqlite",
                                           pass.roaming + kFox2 + "\\places.sqlite"};
  for (const std::string& path : places) testing_support::MakeFirefoxPlaces(path);
  const double before = TreeBytes(pass.roaming);
  pass.Select("FIREFOX", "History");

  PreviewRecorder recorder;
  pass.Preview(recorder);
  ASSERT_EQ(recorder.items.size(), 2u);
  EXPECT_TRUE(recorder.HasAction(L"rows of " + platform::Widen(places[0]) + L": 2006 visits"));
  EXPECT_TRUE(recorder.HasAction(L"(bookmarks kept)"));
  EXPECT_EQ(TreeBytes(pass.roaming), before);

  const engine::PassOutcome outcome = pass.Run();
  ASSERT_EQ(pass.TrackRows().size(), 1u);
  EXPECT_EQ(pass.TrackRows()[0].status, engine::kDone);
  EXPECT_EQ(outcome.totals.bytes, before - TreeBytes(pass.roaming));
  EXPECT_GT(outcome.totals.bytes, 0);
  for (const std::string& path : places) {
    EXPECT_EQ(QueryCount(path, "SELECT count(*) FROM moz_bookmarks"), 4);
    EXPECT_EQ(QueryCount(path, "SELECT count(*) FROM moz_historyvisits"), 0);
    EXPECT_EQ(QueryTexts(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  }
}

// One host per kind of entry and of row: host-only and domain cookies.
const std::vector<std::string> kHosts = {"example.com",    ".example.com", "www.example.com",
                                         "mail.test.org",  ".test.org",    "other.test.org",
                                         ".tracker.net",   "ads.tracker.net"};

TEST(BrowserDatabases, CookiesOfSitesToKeepStayInBothFamilies) {
  TrackPass pass;
  const std::string firefox = pass.roaming + kFox1 + "\\cookies.sqlite";
  const std::string chrome = pass.local + kChrome + "\\Network\\Cookies";
  testing_support::MakeFirefoxCookies(firefox, kHosts);
  testing_support::MakeChromiumCookies(chrome, kHosts);
  testing_support::WriteFile(pass.program + "\\keepsite.dat",
                             "\xEF\xBB\xBF.Example.com\r\n\r\nmail.test.org\r\nmail.test.org\r\n");
  pass.Select("FIREFOX", "Cookies");
  pass.Select("Chrome", "Cookies");

  pass.Run();

  const std::vector<std::string> kept = {".example.com", ".test.org", "example.com",
                                         "mail.test.org", "www.example.com"};
  EXPECT_EQ(QueryTexts(firefox, "SELECT host FROM moz_cookies ORDER BY host"), kept);
  EXPECT_EQ(QueryTexts(chrome, "SELECT host_key FROM cookies ORDER BY host_key"), kept);
  for (const auto& row : pass.TrackRows()) EXPECT_EQ(row.status, engine::kDone);
}

TEST(BrowserDatabases, WithoutSitesToKeepCookieStoresAreDeletedAsBefore) {
  TrackPass pass;
  const std::string firefox = pass.roaming + kFox1 + "\\cookies.sqlite";
  const std::string chrome = pass.local + kChrome + "\\Network\\Cookies";
  testing_support::MakeFirefoxCookies(firefox, kHosts);
  testing_support::MakeChromiumCookies(chrome, kHosts);
  testing_support::WriteFile(pass.program + "\\keepsite.dat", "\r\n   \r\n");
  pass.Select("FIREFOX", "Cookies");
  pass.Select("Chrome", "Cookies");

  pass.Run();

  EXPECT_FALSE(testing_support::Exists(firefox));
  EXPECT_FALSE(testing_support::Exists(chrome));
}

TEST(BrowserDatabases, TracksOfARunningBrowserAreSkippedWithTheQuestionInTheWindow) {
  TrackPass pass;
  testing_support::WriteFile(pass.local + kChrome + "\\History", "history");
  testing_support::WriteFile(pass.local + kChrome + "\\Web Data", "forms");
  testing_support::WriteFile(pass.roaming + kFox1 + "\\cookies.sqlite", "cookies");
  pass.Select("Chrome", "History");
  pass.Select("Chrome", "Forms");
  pass.Select("FIREFOX", "Cookies");
  RunningChrome chrome(pass.root / "bin");
  ASSERT_TRUE(chrome.started());

  // The console program: skipped at once, no question.
  {
    testing_support::MessageRecorder recorder(IDYES);
    pass.Run();
    EXPECT_TRUE(recorder.messages().empty());
    const auto rows = pass.TrackRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].status, engine::kDone);  // Firefox is not running
    EXPECT_EQ(rows[1].caption, "Chrome History");
    EXPECT_EQ(rows[1].status, "Skipped: Google Chrome is running");
    EXPECT_EQ(rows[2].status, "Skipped: Google Chrome is running");
    EXPECT_TRUE(testing_support::Exists(pass.local + kChrome + "\\History"));
    EXPECT_FALSE(testing_support::Exists(pass.roaming + kFox1 + "\\cookies.sqlite"));
  }
  // The window asks once per pass; No skips.
  {
    pass.environment.askToCloseBrowsers = true;
    testing_support::MessageRecorder recorder(IDNO);
    pass.Run();
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, "Close Google Chrome so Murvane can clean it?");
    EXPECT_EQ(recorder.messages()[0].style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(pass.TrackRows()[1].status, "Skipped: Google Chrome is running");
    EXPECT_TRUE(testing_support::Exists(pass.local + kChrome + "\\Web Data"));
  }
  // A preview says the same under the row, and asks nothing.
  {
    testing_support::MessageRecorder recorder(IDYES);
    PreviewRecorder items;
    pass.Preview(items);
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_TRUE(items.HasAction(L"Skipped: Google Chrome is running"));
  }
}

TEST(BrowserDatabases, EntriesAreMatchedToTheirBrowsers) {
  const struct {
    const char* entry;
    const char* browser;  // nullptr: none
  } cases[] = {
      {"Opera GX Cache", "Opera GX"},       {"Opera Cookies", "Opera"},
      {"Microsoft Edge History", "Microsoft Edge"}, {"Operator", nullptr},
      {"google chrome cookies", "Google Chrome"},  {"Windows Explorer MRUs", nullptr},
  };
  for (const auto& c : cases) {
    const engine::KnownBrowser* browser = engine::BrowserOfEntry(c.entry);
    EXPECT_EQ(browser ? std::string(browser->name) : "", c.browser ? c.browser : "") << c.entry;
  }
  EXPECT_STREQ(engine::BrowserOfSection("firefox")->name, "Firefox");
  EXPECT_EQ(engine::BrowserOfSection("WINDOWS"), nullptr);
}

}  // namespace
