/*
 * Deletes from a browser's cookie store every cookie row whose host the caller does not keep,
 * leaving the file and its other rows in place. It finds the table by probing the known table and
 * host-column pairs, takes the write lock, and collects the distinct hosts `keeps` rejects. It
 * then counts or deletes their rows with one bound statement per host. A preview, or a pass with
 * nothing to delete, is rolled back. A real change goes to CommitAndClose.
 */
#include "browserdb/cookie_rows.h"

#include <utility>
#include <vector>

namespace browserdb {
namespace {

struct CookieTable {
  const char* table;
  const char* hostColumn;
};

constexpr CookieTable kTables[] = {
    {"cookies", "host_key"},  // Chromium family
    {"moz_cookies", "host"},  // Firefox family
};

}  // namespace

DbOutcome DeleteCookiesExcept(const std::string& path, const KeepsHost& keeps, bool preview) {
  DbOutcome outcome;
  try {
    std::unique_ptr<Database> db = Database::Open(path, outcome.reason);
    if (!db) return outcome;
    const CookieTable* found = nullptr;
    for (const CookieTable& table : kTables) {
      // No break, so when a file has both tables the later entry, moz_cookies, is the one used.
      if (db->HasColumn(table.table, table.hostColumn)) found = &table;
    }
    if (!found) {
      outcome.reason = "its tables are not those of a browser's cookies";
      return outcome;
    }
    if (!db->BeginWrite()) {
      outcome.reason = "it is locked by another program";
      return outcome;
    }
    const std::string table = found->table;
    const std::string column = found->hostColumn;
    const double before = FileSize(path);
    std::vector<std::string> gone;
    // The table and column names come only from kTables, so splicing them into the text is limited
    // to those four names; the hosts themselves are bound as parameters.
    for (const std::string& host : db->Texts("SELECT DISTINCT " + column + " FROM " + table)) {
      if (!keeps(host)) gone.push_back(host);
    }
    const std::string where = " FROM " + table + " WHERE " + column + " = ?1";
    std::int64_t rows = 0;
    if (preview) {
      // With no rejected host, CountEach and ExecEach run no statement and return 0.
      rows = db->CountEach("SELECT count(*)" + where, gone);
    } else {
      rows = db->ExecEach("DELETE" + where, gone);
    }
    if (rows < 0) {
      db->Rollback();
      outcome.reason = "it could not be changed (" + db->error() + ")";
      return outcome;
    }
    outcome.rows = rows;
    outcome.summary = std::to_string(rows) + " cookies of " + std::to_string(gone.size()) +
                      " sites not kept";
    // Zero rows means there is nothing to commit: the rollback releases the write lock and
    // `changed` stays false.
    if (preview || rows == 0) {
      db->Rollback();
      outcome.changed = rows > 0;
      return outcome;
    }
    CommitAndClose(std::move(db), path, before, outcome);
  } catch (...) {
    outcome.changed = false;
    outcome.reason = "it could not be read";
  }
  return outcome;
}

}  // namespace browserdb
