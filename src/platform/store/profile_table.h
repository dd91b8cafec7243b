#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
  kUnwritable,   // a readable profile whose file refuses every write (its values are good): replace it
};

// A row that holds no value this store would have written (damaged bytes, a foreign type); its key reads as
// the default.
struct DamagedRow {
  std::optional<std::string> key;  // nullopt: the key itself is not text
  std::string reason;
};

struct ReadResult {
  ReadState state = ReadState::kUnavailable;
  std::string reason;
  ValueMap values;
  std::vector<DamagedRow> damaged;
  bool old_layout = false;  // written by an older version of the game: Upgrade() before writing to it
};

// Checks `db` (integrity_check, encoding, schema version, the exact table, every row's type and checksum)
// and loads every good value. A damaged row leaves the file good: only that key is left out.
ReadResult Read(sqlite3* db);

// Creates the table in an empty database and fills it with `values`. Used on a new file that is moved into
// place only once it is complete.
bool Create(sqlite3* db, const ValueMap& values, std::string* error);

// Rewrites a profile of the older layout (no checksums) in the current one, in one transaction. Returns
// SQLITE_OK or the failing code.
int Upgrade(sqlite3* db, const ValueMap& values, std::string* error);

// Writes changes to the table with prepared statements, each batch in one transaction.
class Writer {
 public:
  // Returns null when the statements cannot be prepared (the table does not have the expected shape).
  static std::unique_ptr<Writer> Prepare(sqlite3* db, int* rc, std::string* error);

  // Applies every change or none and returns SQLITE_OK, or the failing code with `error` saying why (the
  // transaction is then rolled back).
  int Apply(const ChangeMap& changes, std::string* error);

  // Writes the file once without changing a value: a file that opens but refuses writes says so here, at
  // open, rather than at the first commit.
  int Probe(std::string* error);

 private:
  explicit Writer(sqlite3* db) : db_(db) {}
  int Erase(const std::string& key);

  sqlite3* db_;
  sqlite::Statement begin_, commit_, rollback_, put_, erase_, probe_;
};

}  // namespace store::table
