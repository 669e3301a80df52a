/*
 * Tests ClearPlacesHistory on a Firefox places database that MakeFirefoxPlaces builds in a scratch
 * folder. The cases are a real clean, a preview, files it must refuse, and a database that another
 * connection holds exclusively. Results are read back with SQL through the support helpers, and
 * raw file bytes are compared, so a check fails both when a row survives and when a file that
 * should stay untouched changes by a single byte. The second argument selects the mode: false
 * cleans, true previews. A preview fills summary and still reports changed.
 */
#include "browserdb/places_history.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/text.h"
#include "support/browser_databases.h"
#include "support/scratch.h"

using testing_support::Exists;
using testing_support::MakeFirefoxPlaces;
using testing_support::QueryCount;
using testing_support::QueryTexts;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

namespace {

// Every schema object becomes one "type name sql" line, sorted by name, so comparing two calls
// shows whether any table, index or trigger was dropped, added or altered. ifnull keeps objects
// that have no SQL text, such as SQLite's automatic indexes, in the list.
std::vector<std::string> Schema(const std::string& path) {
  return QueryTexts(path, "SELECT type || ' ' || name || ' ' || ifnull(sql,'') FROM sqlite_schema "
                          "ORDER BY name");
}

TEST(PlacesHistory, DeletesHistoryAndKeepsEveryBookmarkWithItsPlace) {
  ScratchFolder scratch;
  const std::string places = scratch / "profile\\places.sqlite";
  MakeFirefoxPlaces(places);
  const std::vector<std::string> schemaBefore = Schema(places);
  // The LEFT JOIN keeps a bookmark that has no place as a row with an empty URL, so losing either
  // a bookmark or its link to a place changes this list.
  const std::vector<std::string> bookmarksBefore =
      QueryTexts(places, "SELECT b.id || ' ' || b.title || ' ' || ifnull(p.url,'') FROM "
                         "moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk ORDER BY b.id");
  // Taken before cleaning so the later EXPECT_LT can show that the file actually shrank, not only
  // that rows were deleted.
  const double sizeBefore = browserdb::FileSize(places);

  // false means a real clean: changed, an empty reason and a positive bytesReleased together are
  // what success looks like.
  const browserdb::DbOutcome outcome = browserdb::ClearPlacesHistory(places, false);
  EXPECT_TRUE(outcome.changed) << outcome.reason;
  EXPECT_EQ(outcome.reason, "");
  EXPECT_GT(outcome.bytesReleased, 0);

  EXPECT_EQ(QueryTexts(places, "SELECT b.id || ' ' || b.title || ' ' || ifnull(p.url,'') FROM "
                               "moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk ORDER BY b.id"),
            bookmarksBefore);
  // Of all the places in the fixture, only these two are expected to remain, in their original id
  // order.
  EXPECT_EQ(QueryTexts(places, "SELECT url FROM moz_places ORDER BY id"),
            (std::vector<std::string>{"https://mozilla.org/", "https://example.com/bookmarked"}));
  EXPECT_EQ(QueryCount(places, "SELECT count(*) FROM moz_historyvisits"), 0);
  EXPECT_EQ(QueryCount(places, "SELECT count(*) FROM moz_historyvisits_extra"), 0);
  EXPECT_EQ(QueryCount(places, "SELECT count(*) FROM moz_inputhistory"), 0);
  EXPECT_EQ(QueryCount(places, "SELECT count(*) FROM moz_annos"), 0);
  EXPECT_EQ(QueryCount(places, "SELECT count(*) FROM moz_places_metadata"), 0);
  EXPECT_EQ(QueryCount(places, "SELECT count(*) FROM moz_places_metadata_search_queries"), 0);
  // The keyword row for place_id 2 is expected to stay while the history tables above are emptied.
  EXPECT_EQ(QueryCount(places, "SELECT count(*) FROM moz_keywords WHERE place_id = 2"), 1);
  EXPECT_EQ(QueryTexts(places, "SELECT host FROM moz_origins ORDER BY id"),
            (std::vector<std::string>{"mozilla.org", "example.com"}));
  // A kept page no longer tells when or how often it was visited.
  EXPECT_EQ(QueryCount(places, "SELECT count(*) FROM moz_places WHERE visit_count > 0 OR "
                               "last_visit_date IS NOT NULL OR typed > 0"),
            0);

  EXPECT_EQ(Schema(places), schemaBefore);
  EXPECT_EQ(QueryTexts(places, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  EXPECT_EQ(QueryCount(places, "PRAGMA user_version"), 77);
  EXPECT_LT(browserdb::FileSize(places), sizeBefore);
  // Compacted: no free page keeps a deleted row.
  EXPECT_EQ(QueryCount(places, "PRAGMA freelist_count"), 0);
  // Searches the raw bytes rather than the rows: a deleted URL left in a page or free block would
  // be found here even though no query returns it.
  EXPECT_EQ(ReadFile(places).find("tracker.test/secret"), std::string::npos);

  // Cleaning again finds nothing more to do and changes nothing.
  const std::string cleaned = ReadFile(places);
  EXPECT_FALSE(browserdb::ClearPlacesHistory(places, false).changed);
  EXPECT_EQ(ReadFile(places), cleaned);
}

TEST(PlacesHistory, PreviewCountsEveryRowAndChangesNothing) {
  ScratchFolder scratch;
  const std::string places = scratch / "places.sqlite";
  MakeFirefoxPlaces(places);
  const std::string bytes = ReadFile(places);

  // true asks for a preview. changed is true because there is something to delete, and summary
  // lists each table's count in a fixed order.
  const browserdb::DbOutcome outcome = browserdb::ClearPlacesHistory(places, true);
  EXPECT_TRUE(outcome.changed);
  EXPECT_EQ(outcome.summary,
            "2006 visits, 1 visit extras, 3 address bar inputs, 1 page metadata, 1 search queries, "
            "1 page annotations, 2002 places, 1 origins");
  // Identical bytes and no "-journal" file beside the database show that the preview left the file
  // as it found it.
  EXPECT_EQ(ReadFile(places), bytes);
  EXPECT_FALSE(Exists(places + "-journal"));
}

// Whatever is wrong with the file, it stays as it was and the reason says why.
TEST(PlacesHistory, LeavesAFileItCannotTrustAsItIs) {
  ScratchFolder scratch;
  const std::string good = scratch / "good.sqlite";
  MakeFirefoxPlaces(good);
  std::string damaged = ReadFile(good);
  // Overwrites bytes from offset 4096 up to 6 × 4096, or to the end of the file, with a repeating
  // pattern. The first 4096 bytes, which hold the header, stay intact, so the file still starts
  // like SQLite while later pages are garbage.
  for (size_t i = 4096; i < damaged.size() && i < 4096 * 6; ++i) damaged[i] = static_cast<char>(i * 7);

  // A valid SQLite file whose tables belong to a cookie store; it exercises the schema check
  // rather than file damage.
  const std::string otherSchema = scratch / "other.sqlite";
  testing_support::MakeFirefoxCookies(otherSchema, {"example.com"});

  struct Case {
    const char* name;
    std::string bytes;  // empty: the file made above
    const char* reason;
  } cases[] = {
      {"text.sqlite", "just some text, not a database at all", "not an SQLite database"},
      {"empty.sqlite", std::string(), "not an SQLite database"},
      {"damaged.sqlite", damaged, "it is damaged"},
      {"truncated.sqlite", ReadFile(good).substr(0, 8192), "it is damaged"},
      {"other.sqlite", "", "its tables are not those of a Firefox history"},
  };
  for (const Case& c : cases) {
    const std::string path = scratch / c.name;
    // other.sqlite already exists from MakeFirefoxCookies. Every other case writes its bytes, and
    // the empty case produces a zero-length file.
    if (std::string(c.name) != "other.sqlite") WriteFile(path, c.bytes);
    const std::string before = ReadFile(path);
    const browserdb::DbOutcome outcome = browserdb::ClearPlacesHistory(path, false);
    EXPECT_FALSE(outcome.changed) << c.name;
    // rfind(prefix, 0) == 0 checks that reason starts with the expected text, so the reason may
    // add detail after it.
    EXPECT_EQ(outcome.reason.rfind(c.reason, 0), 0u) << c.name << ": " << outcome.reason;
    EXPECT_EQ(ReadFile(path), before) << c.name;
    // A preview must refuse the same file as well.
    EXPECT_FALSE(browserdb::ClearPlacesHistory(path, true).changed) << c.name;
  }
  // sqlite3_open creates a missing file by default, so this checks that no empty database was left
  // behind at the missing path.
  const browserdb::DbOutcome missing = browserdb::ClearPlacesHistory(scratch / "none.sqlite", false);
  EXPECT_FALSE(missing.changed);
  EXPECT_FALSE(Exists(scratch / "none.sqlite"));
}

TEST(PlacesHistory, LeavesADatabaseABrowserHoldsAlone) {
  ScratchFolder scratch;
  const std::string places = scratch / "places.sqlite";
  MakeFirefoxPlaces(places);
  const std::string before = ReadFile(places);

  // A running Firefox holds its database in exclusive mode.
  sqlite3* browser = nullptr;
  // The path goes through the platform's wide-to-UTF-8 conversion because sqlite3_open takes
  // UTF-8.
  ASSERT_EQ(sqlite3_open(platform::ToUtf8(platform::Widen(places)).c_str(), &browser), SQLITE_OK);
  // EXCLUSIVE locking mode together with BEGIN EXCLUSIVE holds the lock until the transaction
  // ends, so other connections can neither read nor write meanwhile.
  ASSERT_EQ(sqlite3_exec(browser, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  // Both a preview and a clean must return the same locked reason.
  for (bool preview : {true, false}) {
    const browserdb::DbOutcome outcome = browserdb::ClearPlacesHistory(places, preview);
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(outcome.reason, "it is locked by another program");
  }
  // The lock is released before the bytes are compared; the rollback means this connection wrote
  // nothing either.
  sqlite3_exec(browser, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(browser);
  EXPECT_EQ(ReadFile(places), before);
}

}  // namespace
