#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

// Small RAII helpers over the SQLite C API, used by the profile store.
namespace store::sqlite {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Opens `path` with `flags`; on failure returns null and sets `error`.
Db Open(const std::string& path, int flags, int* rc, std::string* error);

// Prepares one statement; on failure returns null and sets `rc`. `kept` marks a statement that is reused
// while the profile is open.
Statement Prepare(sqlite3* db, std::string_view sql, int* rc, bool kept = false);

// Runs a statement that returns no rows and resets it. Returns SQLITE_OK or the failing code.
int Run(sqlite3_stmt* statement);

// Runs one or more statements given as text. Returns SQLITE_OK or the failing code.
int Exec(sqlite3* db, const char* sql);

// The first column of the first row of `sql` as text (empty when there is none).
int QueryText(sqlite3* db, const char* sql, std::string* out);

// True for result codes that say the file is not a usable profile database (malformed, not a database, a
// schema or statement that does not fit), as opposed to the disk, the permissions or another process.
bool IsDamage(int rc);

// True for result codes of a write that say this file will not take writes at all (a read-only or damaged
// database), as opposed to a moment's problem (another process holds the lock, a full disk, an I/O error)
// that the next try may not have.
bool RefusesWrites(int rc);

// "<message> (code N)" for the last failure on `db`.
std::string Describe(sqlite3* db, int rc);

}  // namespace store::sqlite
