/*
 * Clears the history of a Firefox places.sqlite while keeping every place that a bookmark, a
 * keyword or a positive foreign_count still uses. After the schema check and the write lock, it
 * builds the kept-places sub-select once. It runs each Deletion as a count in a preview or as a
 * delete otherwise, adding the rows to the total and the summary. A real pass then resets the
 * visit data of the remaining places and commits through CommitAndClose. Any failure rolls the
 * whole pass back.
 */
#include "browserdb/places_history.h"

#include <utility>
#include <vector>

namespace browserdb {
namespace {

// One table to clear; `where` is SQL text placed after WHERE.
struct Deletion {
  const char* table;
  const char* what;      // the rows' name in the summary
  std::string where;     // empty: every row
  bool optional = false; // a table of some versions only
};

// Every one of these columns must exist, or the file is rejected before the write lock is taken.
bool KnownSchema(Database& db) {
  return db.HasColumn("moz_places", "id") && db.HasColumn("moz_places", "url") &&
         db.HasColumn("moz_places", "origin_id") && db.HasColumn("moz_historyvisits", "place_id") &&
         db.HasColumn("moz_bookmarks", "fk") && db.HasColumn("moz_inputhistory", "place_id") &&
         db.HasColumn("moz_origins", "id");
}

// The places to keep: those a bookmark or a keyword uses. Firefox also
// counts both in foreign_count; a place it counts stays too.
std::string KeptPlaces(Database& db) {
  // NULL ids are left out because a NULL in a NOT IN list makes the test match no row, which would
  // keep every place.
  std::string kept = "(SELECT fk FROM moz_bookmarks WHERE fk IS NOT NULL";
  if (db.HasColumn("moz_keywords", "place_id")) {
    kept += " UNION SELECT place_id FROM moz_keywords WHERE place_id IS NOT NULL";
  }
  if (db.HasColumn("moz_places", "foreign_count")) {
    kept += " UNION SELECT id FROM moz_places WHERE foreign_count > 0";
  }
  return kept + ")";
}

std::vector<Deletion> Deletions(const std::string& kept) {
  // Spliced into the WHERE text of every deletion that keeps the rows of kept places.
  const std::string gonePlace = "place_id NOT IN " + kept;
  // An entry with an empty `where` clears its table whatever the place, so every visit and every
  // input goes, bookmarked pages included.
  return {
      {"moz_historyvisits", "visits", ""},
      {"moz_historyvisits_extra", "visit extras", "", true},
      {"moz_inputhistory", "address bar inputs", ""},
      {"moz_places_metadata", "page metadata", "", true},
      {"moz_places_metadata_search_queries", "search queries", "", true},
      {"moz_annos", "page annotations", gonePlace, true},
      {"moz_places_extra", "place extras", gonePlace, true},
      {"moz_places", "places", "id NOT IN " + kept},
      {"moz_origins", "origins",
       "id NOT IN (SELECT origin_id FROM moz_places WHERE origin_id IS NOT NULL AND id IN " + kept +
           ")"},
  };
}

// E.g. "DELETE" with the moz_places entry gives "DELETE FROM moz_places WHERE id NOT IN (SELECT fk
// ...)".
std::string Statement(const char* verb, const Deletion& deletion) {
  std::string sql = std::string(verb) + " FROM " + deletion.table;
  if (!deletion.where.empty()) sql += " WHERE " + deletion.where;
  return sql;
}

// Zero counts are left out; e.g. 3 visits and then 1 place give "3 visits, 1 places".
void AddToSummary(std::string& summary, std::int64_t rows, const char* what) {
  if (rows <= 0) return;
  if (!summary.empty()) summary += ", ";
  summary += std::to_string(rows) + " " + what;
}

}  // namespace

DbOutcome ClearPlacesHistory(const std::string& path, bool preview) {
  DbOutcome outcome;
  try {
    std::unique_ptr<Database> db = Database::Open(path, outcome.reason);
    if (!db) return outcome;
    if (!KnownSchema(*db)) {
      outcome.reason = "its tables are not those of a Firefox history";
      return outcome;
    }
    // Taking the write lock first tells a running browser apart in a preview too.
    if (!db->BeginWrite()) {
      outcome.reason = "it is locked by another program";
      return outcome;
    }
    const std::string kept = KeptPlaces(*db);
    const double before = FileSize(path);
    for (const Deletion& deletion : Deletions(kept)) {
      // An optional table that is absent is skipped; a required table missing makes the statement
      // fail, so rows becomes -1.
      if (deletion.optional && !db->HasTable(deletion.table)) continue;
      std::int64_t rows;
      if (preview) {
        rows = db->Count(Statement("SELECT count(*)", deletion));
      } else {
        // Changes() is read right after the DELETE, so it counts only that table's rows.
        rows = db->Exec(Statement("DELETE", deletion)) ? db->Changes() : -1;
      }
      if (rows < 0) {
        // The rollback also undoes the deletions of earlier tables in this pass.
        db->Rollback();
        outcome.reason = "its tables are not those of a Firefox history (" + db->error() + ")";
        outcome.rows = 0;
        outcome.summary.clear();
        return outcome;
      }
      outcome.rows += rows;
      AddToSummary(outcome.summary, rows, deletion.what);
    }
    // With nothing to delete there is nothing to commit; the rollback only releases the lock and
    // `changed` stays false.
    if (preview || outcome.rows == 0) {
      db->Rollback();
      outcome.changed = outcome.rows > 0;
      return outcome;
    }
    // What is left of a bookmarked page's history: when and how often.
    std::string reset = "UPDATE moz_places SET visit_count = 0, last_visit_date = NULL";
    // Columns some versions lack are added to the update only when present.
    if (db->HasColumn("moz_places", "typed")) reset += ", typed = 0";
    if (db->HasColumn("moz_places", "recalc_frecency")) reset += ", recalc_frecency = 1";
    if (!db->Exec(reset)) {
      db->Rollback();
      outcome.reason = "it could not be changed (" + db->error() + ")";
      outcome.rows = 0;
      outcome.summary.clear();
      return outcome;
    }
    CommitAndClose(std::move(db), path, before, outcome);
  } catch (...) {
    // Any exception unwinds through `db`, which closes the connection and leaves the uncommitted
    // changes unsaved.
    outcome.changed = false;
    outcome.reason = "it could not be read";
  }
  return outcome;
}

}  // namespace browserdb
