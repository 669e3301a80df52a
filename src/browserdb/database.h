// A browser's SQLite database, opened only when it is safe to change it.
//
// Browsers keep history, bookmarks and cookies in SQLite files; cleaning
// deletes rows from them instead of deleting the files, so what the user
// keeps (bookmarks, the cookies of kept sites) survives. A file is changed
// only when every check below holds; otherwise nothing at all is done to it
// and the reason comes back as text for the preview and the status row:
//  - it is the file it says it is, not a link to elsewhere;
//  - it starts with SQLite's header;
//  - no other program holds it (a running browser locks its databases);
//  - SQLite's quick check finds no corruption;
//  - the tables and columns the caller names are there.
// Every change is made with SQLite's secure deletion on and the file is
// compacted afterwards, so deleted rows do not linger in free pages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace browserdb {

// What happened to one database file.
struct DbOutcome {
  bool changed = false;  // rows were deleted (or, in a preview, would be)
  std::string reason;    // why nothing was done; empty when the file was cleaned
  std::int64_t rows = 0; // rows deleted, or counted in a preview
  std::string summary;   // the rows by kind, for the preview ("3 visits, 1 place")
  double bytesReleased = 0;
};

class Database {
 public:
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens `path` (a full path, ANSI) for writing. nullptr with `reason` set
  // when a check fails; no file is created or changed by a failed open.
  static std::unique_ptr<Database> Open(const std::string& path, std::string& reason);

  bool HasTable(const std::string& table);
  bool HasColumn(const std::string& table, const std::string& column);

  // Runs statements; false (and `error()` set) on failure.
  bool Exec(const std::string& sql);
  // The first column of the first row as a number, or -1 on failure.
  std::int64_t Count(const std::string& sql);
  // The first column of every row as text.
  std::vector<std::string> Texts(const std::string& sql);
  // Runs `sql` once for every value bound as its single parameter; the rows
  // it changed in all.
  std::int64_t ExecEach(const std::string& sql, const std::vector<std::string>& values);
  // Runs a counting query once for every value; the counts added up.
  std::int64_t CountEach(const std::string& sql, const std::vector<std::string>& values);
  std::int64_t Changes();

  // Takes the write lock without waiting, so a browser holding the file is
  // found before any change: false when the file is busy.
  bool BeginWrite();
  bool Commit();
  void Rollback();
  // Compacts the file after a committed change.
  bool Compact();

  const std::string& error() const { return error_; }

 private:
  explicit Database(sqlite3* handle) : db_(handle) {}
  void SetError();

  sqlite3* db_;
  std::string error_;
};

// The size of a file in bytes, 0 when it cannot be read.
double FileSize(const std::string& path);

// Commits the change open on `db`, compacts and closes the file at `path`;
// `outcome` says what it released against `sizeBefore`, or, when the commit
// failed (nothing changed then), why.
void CommitAndClose(std::unique_ptr<Database> db, const std::string& path, double sizeBefore,
                    DbOutcome& outcome);

}  // namespace browserdb
