/*
 * Opens a browser's SQLite file only after a chain of checks and wraps the handle in Database,
 * whose methods run prepared statements and record each failure in error(). The checks are: exists
 * and is no folder, is no link, has the SQLite header, has a schema readable without a lock, and
 * passes quick_check. Callers open, check the schema, take the write lock with BeginWrite, and
 * count or delete. They then either Rollback or hand the connection to CommitAndClose, which
 * commits, vacuums, checkpoints the write-ahead log and measures the bytes released.
 */
#include "browserdb/database.h"

#include <sqlite3.h>

#include <cstring>

#include "platform/text.h"
#include "platform/win.h"
#include "primitives/allerase.h"

namespace browserdb {
namespace {

bool StartsWithSqliteHeader(const std::wstring& path) {
  // Full sharing lets the header be read even while another program has the file open.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char header[16] = {};
  DWORD read = 0;
  const BOOL ok = ReadFile(file, header, sizeof(header), &read, nullptr);
  CloseHandle(file);
  // The 16 bytes compared are the 15 letters of the literal plus its terminating NUL, so a short
  // read or a file of fewer than 16 bytes is rejected.
  return ok && read == sizeof(header) && std::memcmp(header, "SQLite format 3", 16) == 0;
}

// True only when the first row of quick_check is exactly "ok"; a prepare failure, no row or any
// other text gives false.
bool QuickCheckOk(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
    return false;
  }
  bool ok = false;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    ok = text && std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
  }
  sqlite3_finalize(statement);
  return ok;
}

}  // namespace

// Joins the two 32-bit halves, e.g. high 1 and low 0 give 4294967296; an unreadable file yields 0,
// the same as an empty one.
double FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(platform::Widen(path).c_str(), GetFileExInfoStandard, &data)) return 0;
  return static_cast<double>((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) |
                             data.nFileSizeLow);
}

std::unique_ptr<Database> Database::Open(const std::string& path, std::string& reason) {
  const std::wstring wide = platform::Widen(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    reason = "not found";
    return nullptr;
  }
  // A link could send the changes to a file elsewhere.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !allerase::IsOwnFile(path)) {
    reason = "it is a link to another file";
    return nullptr;
  }
  if (!StartsWithSqliteHeader(wide)) {
    reason = "not an SQLite database";
    return nullptr;
  }
  sqlite3* handle = nullptr;
  // No SQLITE_OPEN_CREATE: a file that vanished meanwhile is not made anew.
  const int opened = sqlite3_open_v2(platform::ToUtf8(wide).c_str(), &handle,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  // A failed open can still return a handle, which must be closed; closing a null handle does
  // nothing.
  if (opened != SQLITE_OK) {
    reason = std::string("cannot be opened (") + (handle ? sqlite3_errmsg(handle) : "out of memory") +
             ")";
    sqlite3_close(handle);
    return nullptr;
  }
  // From here `db` owns the handle, so every early return below closes it through the destructor.
  std::unique_ptr<Database> db(new Database(handle));
  // A zero timeout makes any lock held by another program fail the call at once with SQLITE_BUSY
  // instead of waiting.
  sqlite3_busy_timeout(handle, 0);
  // Extended codes carry the primary code in the low byte, hence the masks below:
  // SQLITE_BUSY_RECOVERY, 261, masked with 0xff gives 5, SQLITE_BUSY.
  sqlite3_extended_result_codes(handle, 1);
  // Reading the schema fails on a locked or damaged file; both leave it be.
  const int probe = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                                 nullptr);
  if ((probe & 0xff) == SQLITE_BUSY || (probe & 0xff) == SQLITE_LOCKED) {
    reason = "it is locked by another program";
    return nullptr;
  }
  if (probe != SQLITE_OK) {
    reason = std::string("it is damaged (") + sqlite3_errmsg(handle) + ")";
    return nullptr;
  }
  // The quick check can fail for a lock as well as for damage, so the connection's last error code
  // tells the two apart.
  if (!QuickCheckOk(handle)) {
    const int code = sqlite3_errcode(handle) & 0xff;
    reason = (code == SQLITE_BUSY || code == SQLITE_LOCKED) ? "it is locked by another program"
                                                            : "it is damaged";
    return nullptr;
  }
  db->Exec("PRAGMA secure_delete=ON");
  return db;
}

// Every method here finalizes its statements before returning, which sqlite3_close needs in order
// to release the connection.
Database::~Database() {
  sqlite3_close(db_);
}

void Database::SetError() {
  // Copies the message of the latest failure now, before a later call on the connection replaces
  // it.
  error_ = sqlite3_errmsg(db_);
}

bool Database::HasTable(const std::string& table) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE type='table' AND name=?1", -1,
                         &statement, nullptr) != SQLITE_OK) {
    return false;
  }
  // The table name is bound, not spliced into the text, so any name is matched literally.
  sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  return found;
}

bool Database::HasColumn(const std::string& table, const std::string& column) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT 1 FROM pragma_table_info(?1) WHERE name=?2", -1, &statement,
                         nullptr) != SQLITE_OK) {
    return false;
  }
  sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(statement, 2, column.c_str(), -1, SQLITE_TRANSIENT);
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  return found;
}

bool Database::Exec(const std::string& sql) {
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  SetError();
  return false;
}

std::int64_t Database::Count(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    SetError();
    return -1;
  }
  std::int64_t value = -1;
  // A statement that yields no row, as well as one that fails, gives -1.
  if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
  else SetError();
  sqlite3_finalize(statement);
  return value;
}

std::vector<std::string> Database::Texts(const std::string& sql) {
  std::vector<std::string> values;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    SetError();
    return values;
  }
  // A failing step ends the loop like the last row does, keeping the values read so far; a NULL
  // value becomes an empty string.
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    // Read after sqlite3_column_text so the length is that of the text just converted.
    const int size = sqlite3_column_bytes(statement, 0);
    values.emplace_back(text ? std::string(reinterpret_cast<const char*>(text), size) : "");
  }
  sqlite3_finalize(statement);
  return values;
}

// One prepared statement is reused: bind, step, add the rows changed, reset. On a failed step it
// returns -1 with earlier deletions still inside the caller's transaction, for the caller to roll
// back.
std::int64_t Database::ExecEach(const std::string& sql, const std::vector<std::string>& values) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    SetError();
    return -1;
  }
  std::int64_t changed = 0;
  for (const std::string& value : values) {
    sqlite3_bind_text(statement, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) != SQLITE_DONE) {
      SetError();
      sqlite3_finalize(statement);
      return -1;
    }
    changed += sqlite3_changes64(db_);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  return changed;
}

// Each run must yield a row; count(*) always yields one, so a missing row means the step failed.
std::int64_t Database::CountEach(const std::string& sql, const std::vector<std::string>& values) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    SetError();
    return -1;
  }
  std::int64_t total = 0;
  for (const std::string& value : values) {
    sqlite3_bind_text(statement, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) != SQLITE_ROW) {
      SetError();
      sqlite3_finalize(statement);
      return -1;
    }
    total += sqlite3_column_int64(statement, 0);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  return total;
}

std::int64_t Database::Changes() {
  return sqlite3_changes64(db_);
}

bool Database::BeginWrite() {
  // IMMEDIATE takes the write lock at once; with the zero busy timeout, a file another program
  // holds fails here before any change.
  return Exec("BEGIN IMMEDIATE");
}

bool Database::Commit() {
  return Exec("COMMIT");
}

void Database::Rollback() {
  // The result is ignored, so this is also called on paths where the transaction may already be
  // gone.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Database::Compact() {
  // VACUUM cannot run inside a transaction, which is why this comes only after the commit.
  if (!Exec("VACUUM")) return false;
  // A database in write-ahead mode keeps the old pages in its log until a
  // checkpoint: copy them back and empty the log.
  sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  return true;
}

void CommitAndClose(std::unique_ptr<Database> db, const std::string& path, double sizeBefore,
                    DbOutcome& outcome) {
  // When the commit fails, rows and summary are cleared and `changed` keeps the false the callers
  // leave in it.
  if (!db->Commit()) {
    db->Rollback();
    outcome.reason = "it could not be changed (" + db->error() + ")";
    outcome.rows = 0;
    outcome.summary.clear();
    return;
  }
  // The result is ignored: a failed compaction still counts as a change.
  db->Compact();
  // Closing first lets the size measured below be that of the finished file.
  db.reset();
  const double after = FileSize(path);
  outcome.changed = true;
  // E.g. 5242880 bytes before and 4194304 after give 1048576 released; a file that grew reports 0.
  outcome.bytesReleased = sizeBefore > after ? sizeBefore - after : 0;
}

}  // namespace browserdb
