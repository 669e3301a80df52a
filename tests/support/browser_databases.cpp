/*
 * Builds SQLite database files for the tests (a places history database with seed rows and bulk
 * history, and two cookie stores) and reads values back from them. Each public function opens its
 * own Db, which makes the parent folders, opens or creates the file and turns any SQLite error
 * into std::runtime_error. Schema text always runs before row text, because the rows need the
 * tables. Host strings from the caller go through Quote before they are spliced into SQL.
 * QueryTexts and QueryCount reopen a file by path, so they work on any database file a test names.
 */
#include "support/browser_databases.h"

#include <sqlite3.h>

#include <stdexcept>

#include "platform/text.h"
#include "support/scratch.h"

namespace testing_support {
namespace {

// Firefox's places schema as its current versions create it.
constexpr const char* kPlacesSchema = R"sql(
CREATE TABLE moz_origins ( id INTEGER PRIMARY KEY, prefix TEXT NOT NULL, host TEXT NOT NULL,
  frecency INTEGER NOT NULL, recalc_frecency INTEGER NOT NULL DEFAULT 0, alt_frecency INTEGER,
  recalc_alt_frecency INTEGER NOT NULL DEFAULT 0, UNIQUE (prefix, host) );
CREATE TABLE moz_places ( id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR,
  rev_host LONGVARCHAR, visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL,
  typed INTEGER DEFAULT 0 NOT NULL, frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER ,
  guid TEXT, foreign_count INTEGER DEFAULT 0 NOT NULL, url_hash INTEGER DEFAULT 0 NOT NULL ,
  description TEXT, preview_image_url TEXT, site_name TEXT,
  origin_id INTEGER REFERENCES moz_origins(id), recalc_frecency INTEGER NOT NULL DEFAULT 0,
  alt_frecency INTEGER, recalc_alt_frecency INTEGER NOT NULL DEFAULT 0);
CREATE TABLE moz_places_extra ( place_id INTEGER PRIMARY KEY NOT NULL, sync_json TEXT,
  FOREIGN KEY (place_id) REFERENCES moz_places(id) ON DELETE CASCADE );
CREATE TABLE moz_historyvisits ( id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER,
  visit_date INTEGER, visit_type INTEGER, session INTEGER, source INTEGER DEFAULT 0 NOT NULL,
  triggeringPlaceId INTEGER);
CREATE TABLE moz_historyvisits_extra ( visit_id INTEGER PRIMARY KEY NOT NULL, sync_json TEXT,
  FOREIGN KEY (visit_id) REFERENCES moz_historyvisits(id) ON DELETE CASCADE );
CREATE TABLE moz_inputhistory ( place_id INTEGER NOT NULL, input LONGVARCHAR NOT NULL,
  use_count INTEGER, PRIMARY KEY (place_id, input));
CREATE TABLE moz_bookmarks ( id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL,
  parent INTEGER, position INTEGER, title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT,
  dateAdded INTEGER, lastModified INTEGER, guid TEXT, syncStatus INTEGER NOT NULL DEFAULT 0,
  syncChangeCounter INTEGER NOT NULL DEFAULT 1);
CREATE TABLE moz_bookmarks_deleted ( guid TEXT PRIMARY KEY, dateRemoved INTEGER NOT NULL DEFAULT 0);
CREATE TABLE moz_keywords ( id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT UNIQUE,
  place_id INTEGER, post_data TEXT);
CREATE TABLE moz_anno_attributes ( id INTEGER PRIMARY KEY, name VARCHAR(32) UNIQUE NOT NULL);
CREATE TABLE moz_annos ( id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL,
  anno_attribute_id INTEGER, content LONGVARCHAR, flags INTEGER DEFAULT 0,
  expiration INTEGER DEFAULT 0, type INTEGER DEFAULT 0, dateAdded INTEGER DEFAULT 0,
  lastModified INTEGER DEFAULT 0);
CREATE TABLE moz_items_annos ( id INTEGER PRIMARY KEY, item_id INTEGER NOT NULL,
  anno_attribute_id INTEGER, content LONGVARCHAR, flags INTEGER DEFAULT 0,
  expiration INTEGER DEFAULT 0, type INTEGER DEFAULT 0, dateAdded INTEGER DEFAULT 0,
  lastModified INTEGER DEFAULT 0);
CREATE TABLE moz_meta (key TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID;
CREATE TABLE moz_places_metadata ( id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL,
  referrer_place_id INTEGER, created_at INTEGER NOT NULL DEFAULT 0,
  updated_at INTEGER NOT NULL DEFAULT 0, total_view_time INTEGER NOT NULL DEFAULT 0,
  typing_time INTEGER NOT NULL DEFAULT 0, key_presses INTEGER NOT NULL DEFAULT 0,
  scrolling_time INTEGER NOT NULL DEFAULT 0, scrolling_distance INTEGER NOT NULL DEFAULT 0,
  document_type INTEGER NOT NULL DEFAULT 0, search_query_id INTEGER,
  FOREIGN KEY (place_id) REFERENCES moz_places(id) ON DELETE CASCADE);
CREATE TABLE moz_places_metadata_search_queries ( id INTEGER PRIMARY KEY,
  terms TEXT NOT NULL UNIQUE );
CREATE TABLE moz_previews_tombstones ( hash TEXT PRIMARY KEY ) WITHOUT ROWID;
CREATE INDEX moz_places_url_hashindex ON moz_places (url_hash);
CREATE INDEX moz_places_hostindex ON moz_places (rev_host);
CREATE INDEX moz_places_visitcount ON moz_places (visit_count);
CREATE INDEX moz_places_frecencyindex ON moz_places (frecency);
CREATE INDEX moz_places_lastvisitdateindex ON moz_places (last_visit_date);
CREATE UNIQUE INDEX moz_places_guid_uniqueindex ON moz_places (guid);
CREATE INDEX moz_places_originidindex ON moz_places (origin_id);
CREATE INDEX moz_historyvisits_placedateindex ON moz_historyvisits (place_id, visit_date);
CREATE INDEX moz_historyvisits_fromindex ON moz_historyvisits (from_visit);
CREATE INDEX moz_historyvisits_dateindex ON moz_historyvisits (visit_date);
CREATE INDEX moz_bookmarks_itemindex ON moz_bookmarks (fk, type);
CREATE INDEX moz_bookmarks_parentindex ON moz_bookmarks (parent, position);
CREATE INDEX moz_bookmarks_itemlastmodifiedindex ON moz_bookmarks (fk, lastModified);
CREATE UNIQUE INDEX moz_bookmarks_guid_uniqueindex ON moz_bookmarks (guid);
CREATE UNIQUE INDEX moz_keywords_placepostdata_uniqueindex ON moz_keywords (place_id, post_data);
CREATE UNIQUE INDEX moz_annos_placeattributeindex ON moz_annos (place_id, anno_attribute_id);
PRAGMA user_version = 77;
)sql";

// The seed rows keep the counters consistent. foreign_count equals the bookmark fk plus keyword
// place_id references: place 1 gets 1 (bookmark 3), place 2 gets 2 (bookmark 4 and keyword 1), and
// places 3 and 4 get 0. visit_count equals the moz_historyvisits rows: place 1 has visits 1, 5 and
// 6, so 3; place 3 has 2; place 4 has 1; place 2 has 0. Type-2 bookmark rows have no fk and act as
// parents: row 1 holds row 2, and row 2 holds rows 3 and 4 at positions 0 and 1. rev_host is the
// host spelled backwards with a trailing dot.
constexpr const char* kPlacesRows = R"sql(
INSERT INTO moz_origins VALUES (1,'https://','mozilla.org',100,0,NULL,0),
  (2,'https://','example.com',50,0,NULL,0), (3,'https://','tracker.test',10,0,NULL,0);
INSERT INTO moz_places (id,url,title,rev_host,visit_count,typed,last_visit_date,guid,
  foreign_count,origin_id) VALUES
  (1,'https://mozilla.org/','Mozilla','gro.allizom.',3,1,1700000000000000,'place1aaaaaa',1,1),
  (2,'https://example.com/bookmarked','Kept','moc.elpmaxe.',0,0,NULL,'place2aaaaaa',2,2),
  (3,'https://example.com/visited','Visited','moc.elpmaxe.',2,1,1700000000000001,'place3aaaaaa',0,2),
  (4,'https://tracker.test/secret','Secret','tset.rekcart.',1,0,1700000000000002,'place4aaaaaa',0,3);
INSERT INTO moz_bookmarks (id,type,fk,parent,position,title,guid) VALUES
  (1,2,NULL,0,0,'','root________'), (2,2,NULL,1,0,'menu','menu________'),
  (3,1,1,2,0,'Mozilla','bookmark1aaa'), (4,1,2,2,1,'Kept page','bookmark2aaa');
INSERT INTO moz_keywords (id,keyword,place_id) VALUES (1,'kept',2);
INSERT INTO moz_historyvisits (id,from_visit,place_id,visit_date,visit_type) VALUES
  (1,0,1,1700000000000000,1), (2,1,3,1700000000000001,1), (3,2,3,1700000000000002,1),
  (4,0,4,1700000000000003,2), (5,0,1,1700000000000004,1), (6,0,1,1700000000000005,1);
INSERT INTO moz_historyvisits_extra VALUES (4,'{}');
INSERT INTO moz_inputhistory VALUES (1,'moz',1), (3,'exa',2), (4,'sec',1);
INSERT INTO moz_anno_attributes VALUES (1,'downloads/destinationFileURI');
INSERT INTO moz_annos (id,place_id,anno_attribute_id,content) VALUES
  (1,4,1,'file:///C:/Users/u/Downloads/secret.pdf');
INSERT INTO moz_places_metadata (id,place_id,created_at) VALUES (1,4,1);
INSERT INTO moz_places_metadata_search_queries VALUES (1,'secret search');
INSERT INTO moz_meta VALUES ('origin_frecency_count', 3);
)sql";

// Owns one SQLite connection for a single call; the destructor closes it on normal return and when
// Exec or the constructor of a later step throws.
class Db {
 public:
  explicit Db(const std::string& path) {
    // sqlite3_open creates a missing file but not its folders, so everything before the last
    // backslash is made first.
    MakeFolders(path.substr(0, path.find_last_of('\\')));
    // sqlite3_open takes a UTF-8 file name, so the path is widened and then re-encoded as UTF-8.
    if (sqlite3_open(platform::ToUtf8(platform::Widen(path)).c_str(), &db_) != SQLITE_OK) {
      throw std::runtime_error("cannot create " + path);
    }
  }
  ~Db() { sqlite3_close(db_); }
  // sqlite3_exec runs each semicolon-separated statement in turn, so a whole schema or several
  // INSERTs go through one call; it stops at the first statement that fails.
  void Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      // SQLite allocates the error text and it must be released with sqlite3_free, so it is copied
      // into a std::string first; a null message becomes "?".
      const std::string text = message ? message : "?";
      sqlite3_free(message);
      throw std::runtime_error(text);
    }
  }
  sqlite3* get() { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// Makes a single-quoted SQL literal by doubling each embedded quote; for example, it's becomes
// 'it''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

}  // namespace

void MakeFirefoxPlaces(const std::string& path) {
  Db db(path);
  // The schema must run first, because the seed INSERTs and the loop below need its tables.
  db.Exec(kPlacesSchema);
  db.Exec(kPlacesRows);
  // Enough history that deleting it frees whole pages: the unbookmarked page
  // was visited often, from many searches.
  db.Exec("BEGIN");
  // Ids run from 100 to 2099, clear of seed places 1 to 4. Each guid is g plus the id, so
  // moz_places_guid_uniqueindex accepts every row. All rows reuse origin 3.
  for (int i = 0; i < 2000; ++i) {
    const std::string id = std::to_string(100 + i);
    db.Exec("INSERT INTO moz_places (id,url,title,rev_host,visit_count,guid,origin_id) VALUES (" +
            id + ",'https://tracker.test/page/" + id + "','A page with a long title number " + id +
            "','tset.rekcart.',1,'g" + id + "',3)");
    // The visit omits its id, so INTEGER PRIMARY KEY assigns the next free one, which is 7 onward
    // after the six seed visits.
    db.Exec("INSERT INTO moz_historyvisits (place_id,visit_date,visit_type) VALUES (" + id +
            ",1700000000000000,1)");
  }
  db.Exec("COMMIT");
}

// Creates the meta and cookies tables, the unique index and a version row, then one cookie per
// host. The INSERT names no columns, so its 20 values must stay in the table's column order.
void MakeChromiumCookies(const std::string& path, const std::vector<std::string>& hosts) {
  Db db(path);
  db.Exec(
      "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);"
      "CREATE TABLE cookies(creation_utc INTEGER NOT NULL,host_key TEXT NOT NULL,"
      "top_frame_site_key TEXT NOT NULL,name TEXT NOT NULL,value TEXT NOT NULL,"
      "encrypted_value BLOB NOT NULL,path TEXT NOT NULL,expires_utc INTEGER NOT NULL,"
      "is_secure INTEGER NOT NULL,is_httponly INTEGER NOT NULL,last_access_utc INTEGER NOT NULL,"
      "has_expires INTEGER NOT NULL,is_persistent INTEGER NOT NULL,priority INTEGER NOT NULL,"
      "samesite INTEGER NOT NULL,source_scheme INTEGER NOT NULL,source_port INTEGER NOT NULL,"
      "last_update_utc INTEGER NOT NULL,source_type INTEGER NOT NULL,"
      "has_cross_site_ancestor INTEGER NOT NULL);"
      "CREATE UNIQUE INDEX cookies_unique_index ON cookies(host_key, top_frame_site_key, "
      "has_cross_site_ancestor, name, path, source_scheme, source_port);"
      "INSERT INTO meta VALUES('version','24');");
  int n = 0;
  for (const std::string& host : hosts) {
    // The names c0, c1 and so on differ on each row, so a repeated host still satisfies
    // cookies_unique_index, which includes name.
    db.Exec("INSERT INTO cookies VALUES(1," + Quote(host) + ",''," + Quote("c" + std::to_string(n++)) +
            ",'',x'00','/',0,1,1,1,1,1,1,0,2,443,1,0,0)");
  }
}

// Uses the same pattern for moz_cookies: SQLite assigns id, originAttributes takes its '' default,
// and unlisted columns stay NULL or take their defaults.
void MakeFirefoxCookies(const std::string& path, const std::vector<std::string>& hosts) {
  Db db(path);
  db.Exec(
      "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL DEFAULT '',"
      " name TEXT, value TEXT, host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER,"
      " creationTime INTEGER, isSecure INTEGER, isHttpOnly INTEGER,"
      " inBrowserElement INTEGER DEFAULT 0, sameSite INTEGER DEFAULT 0,"
      " schemeMap INTEGER DEFAULT 0, isPartitionedAttributeSet INTEGER DEFAULT 0,"
      " CONSTRAINT moz_uniqueid UNIQUE (name, host, path, originAttributes));"
      "PRAGMA user_version = 15;");
  int n = 0;
  for (const std::string& host : hosts) {
    // Distinct names c0, c1 and so on keep moz_uniqueid satisfied when a host appears twice in
    // hosts.
    db.Exec("INSERT INTO moz_cookies (name,value,host,path) VALUES (" +
            Quote("c" + std::to_string(n++)) + ",'v'," + Quote(host) + ",'/')");
  }
}

// Prepares only the first statement in sql; length -1 reads up to the terminating NUL. Opening
// goes through Db, so a missing file is created empty rather than reported.
std::vector<std::string> QueryTexts(const std::string& path, const std::string& sql) {
  Db db(path);
  std::vector<std::string> values;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(db.get()));
  }
  // Any step result other than SQLITE_ROW, whether done or an error, ends the loop and returns the
  // rows read so far.
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    // The column is read as text, so integers come back as decimal strings and NULL as an empty
    // string.
    values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(statement);
  return values;
}

// Suits single-value queries such as SELECT COUNT(*): a first row of "3" gives 3 and no rows give
// -1. A non-numeric first value, including NULL read as "", makes std::stoll throw.
std::int64_t QueryCount(const std::string& path, const std::string& sql) {
  const std::vector<std::string> values = QueryTexts(path, sql);
  return values.empty() ? -1 : std::stoll(values.front());
}

}  // namespace testing_support
