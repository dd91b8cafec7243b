#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/profile_store.h"
#include "platform/store/sqlite_util.h"

// The profile's table inside an SQLite database: checking and loading it, creating it, writing changes.
namespace store::table {

using ValueMap = std::map<std::string, Value, std::less<>>;
// A change per key: the new value, or nullopt for a deleted key.
using ChangeMap = std::map<std::string, std::optional<Value>, std::less<>>;

enum class ReadState {
  kGood,         // a readable profile
  kBroken,       // not a readable profile: it should be set aside
  kUnavailable,  // could not be read now (disk, permissions, another process); the file is left alone
};

struct ReadResult {
  ReadState state = ReadState::kUnavailable;
  std::string reason;
  ValueMap values;
};

// Checks `db` (quick_check, schema version, the one table, every row) and loads every value.
ReadResult Read(sqlite3* db);

// Creates the table in an empty database and fills it with `values`. Used on a new file that is moved into
// place only once it is complete.
bool Create(sqlite3* db, const ValueMap& values, std::string* error);

// Writes changes to the table with prepared statements, each batch in one transaction.
class Writer {
 public:
  // Returns null when the statements cannot be prepared (the table does not have the expected shape).
  static std::unique_ptr<Writer> Prepare(sqlite3* db, int* rc, std::string* error);

  // Applies every change or none. On failure the transaction is rolled back and `error` says why.
  bool Apply(const ChangeMap& changes, std::string* error);

 private:
  explicit Writer(sqlite3* db) : db_(db) {}
  int Put(const std::string& key, const Value& value);
  int Erase(const std::string& key);

  sqlite3* db_;
  sqlite::Statement begin_, commit_, rollback_, put_, erase_;
};

}  // namespace store::table
