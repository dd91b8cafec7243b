/*
 * Wraps the SQLite C API so that handles and statements are closed by their owning pointers and
 * failures come back as result codes. Open switches on extended codes, Prepare compiles a
 * statement, and Run or QueryText steps it. IsDamage and RefusesWrites then sort the code a caller
 * got.
 */
#include "platform/store/sqlite_util.h"

namespace store::sqlite {

Db Open(const std::string& path, int flags, int* rc, std::string* error) {
  sqlite3* raw = nullptr;
  *rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Db db(raw);  // SQLite hands out a handle even when the open fails; it must be closed either way.
  if (*rc != SQLITE_OK) {
    *error = Describe(raw, *rc);
    return nullptr;
  }
  // Later codes carry detail above the low byte, so the classifiers below mask with 0xff: 1032 &
  // 0xff is 8, SQLITE_READONLY.
  sqlite3_extended_result_codes(raw, 1);
  return db;
}

Statement Prepare(sqlite3* db, std::string_view sql, int* rc, bool kept) {
  sqlite3_stmt* raw = nullptr;
  *rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), kept ? SQLITE_PREPARE_PERSISTENT : 0,
                           &raw, nullptr);
  Statement statement(raw);
  if (*rc == SQLITE_OK && raw == nullptr) *rc = SQLITE_MISUSE;  // empty text
  if (*rc != SQLITE_OK) return nullptr;
  return statement;
}

int Run(sqlite3_stmt* statement) {
  // The step's code is kept because the reset and the clearing must happen on failure too: a reset
  // alone would leave the old bindings in place for the next use.
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int QueryText(sqlite3* db, const char* sql, std::string* out) {
  int rc = SQLITE_OK;
  Statement statement = Prepare(db, sql, &rc);
  if (!statement) return rc;
  rc = sqlite3_step(statement.get());
  out->clear();
  if (rc == SQLITE_ROW) {
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length. A NULL column leaves `out` empty.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    if (text != nullptr)
      out->assign(text, static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 0)));
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool IsDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_ERROR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
      return true;
    default:
      return false;
  }
}

// True makes ProfileWriter replace the file; a code left to the default, such as SQLITE_BUSY or
// SQLITE_FULL, makes it keep its backlog and retry.
bool RefusesWrites(int rc) {
  switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

std::string Describe(sqlite3* db, int rc) {
  const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return std::string(message) + " (code " + std::to_string(rc) + ")";
}

}  // namespace store::sqlite
