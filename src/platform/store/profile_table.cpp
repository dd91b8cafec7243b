#include "platform/store/profile_table.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

namespace store::table {
namespace {

// Bump when the table changes shape; a file with another version is not a readable profile.
constexpr int kSchemaVersion = 1;

// The type column holds the index of the value's alternative in `Value`; NaN is stored as NULL because
// SQLite turns a bound NaN into NULL anyway. No CHECK constraints: they make SQLite open a statement journal
// for every row written, several times the cost of the write; Read() checks every row instead.
constexpr const char* kCreateSql =
    "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

constexpr int kIntType = 0;
constexpr int kFloatType = 1;
constexpr int kStringType = 2;
static_assert(std::is_same_v<std::variant_alternative_t<kIntType, Value>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloatType, Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kStringType, Value>, std::string>);

ReadResult Failed(sqlite3* db, int rc, const char* what) {
  return {sqlite::IsDamage(rc) ? ReadState::kBroken : ReadState::kUnavailable,
          std::string(what) + ": " + sqlite::Describe(db, rc),
          {}};
}

ReadResult Broken(std::string reason) {
  return {ReadState::kBroken, std::move(reason), {}};
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// The value of one row, or nullopt when the row does not hold a value this store writes.
std::optional<Value> RowValue(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
  const int value_type = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int64(row, 1)) {
    case kIntType: {
      if (value_type != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
      return Value(static_cast<int>(v));
    }
    case kFloatType: {
      if (value_type == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
      if (value_type != SQLITE_FLOAT) return std::nullopt;
      const double v = sqlite3_column_double(row, 2);
      // Converting a double outside the float range is undefined; only floats are ever written.
      if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
      return Value(static_cast<float>(v));
    }
    case kStringType:
      if (value_type != SQLITE_TEXT) return std::nullopt;
      return Value(ColumnText(row, 2));
    default:
      return std::nullopt;
  }
}

}  // namespace

ReadResult Read(sqlite3* db) {
  std::string text;
  if (int rc = sqlite::QueryText(db, "PRAGMA quick_check(1)", &text); rc != SQLITE_OK) {
    return Failed(db, rc, "quick_check");
  }
  if (text != "ok") return Broken("quick_check: " + text);

  if (int rc = sqlite::QueryText(db, "PRAGMA user_version", &text); rc != SQLITE_OK) {
    return Failed(db, rc, "schema version");
  }
  if (text != std::to_string(kSchemaVersion)) return Broken("schema version " + text);

  // Exactly the one table: anything else (triggers, other tables) is not a file this store wrote.
  if (int rc = sqlite::QueryText(
          db, "SELECT group_concat(type || ' ' || name, ', ') FROM sqlite_schema WHERE name <> 'profile'",
          &text);
      rc != SQLITE_OK) {
    return Failed(db, rc, "schema");
  }
  if (!text.empty()) return Broken("unexpected schema objects: " + text);

  int rc = SQLITE_OK;
  sqlite::Statement select = sqlite::Prepare(db, "SELECT key, type, value FROM profile", &rc);
  if (!select) return Failed(db, rc, "profile table");

  ReadResult result{ReadState::kGood, {}, {}};
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) return Broken("a key that is not text");
    std::string key = ColumnText(select.get(), 0);
    std::optional<Value> value = RowValue(select.get());
    if (!value) return Broken("unreadable value under key \"" + key + "\"");
    result.values.insert_or_assign(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) return Failed(db, rc, "reading values");
  return result;
}

bool Create(sqlite3* db, const ValueMap& values, std::string* error) {
  if (int rc = sqlite::Exec(db, kCreateSql); rc != SQLITE_OK) {
    *error = "creating the table: " + sqlite::Describe(db, rc);
    return false;
  }
  int rc = SQLITE_OK;
  std::unique_ptr<Writer> writer = Writer::Prepare(db, &rc, error);
  if (!writer) return false;
  ChangeMap changes;
  for (const auto& [key, value] : values) changes.emplace(key, value);
  return writer->Apply(changes, error);
}

std::unique_ptr<Writer> Writer::Prepare(sqlite3* db, int* rc, std::string* error) {
  std::unique_ptr<Writer> writer(new Writer(db));
  const std::pair<sqlite::Statement*, const char*> statements[] = {
      {&writer->begin_, "BEGIN IMMEDIATE"},
      {&writer->commit_, "COMMIT"},
      {&writer->rollback_, "ROLLBACK"},
      {&writer->put_, "INSERT OR REPLACE INTO profile (key, type, value) VALUES (?1, ?2, ?3)"},
      {&writer->erase_, "DELETE FROM profile WHERE key = ?1"},
  };
  for (const auto& [statement, sql] : statements) {
    *statement = sqlite::Prepare(db, sql, rc, /*kept=*/true);
    if (!*statement) {
      *error = std::string("preparing \"") + sql + "\": " + sqlite::Describe(db, *rc);
      return nullptr;
    }
  }
  return writer;
}

bool Writer::Apply(const ChangeMap& changes, std::string* error) {
  int rc = sqlite::Run(begin_.get());
  for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
    rc = it->second ? Put(it->first, *it->second) : Erase(it->first);
  }
  if (rc == SQLITE_OK) rc = sqlite::Run(commit_.get());
  if (rc == SQLITE_OK) return true;
  *error = sqlite::Describe(db_, rc);
  // A failed COMMIT (busy) leaves the transaction open, and some errors roll it back by themselves.
  if (!sqlite3_get_autocommit(db_)) sqlite::Run(rollback_.get());
  return false;
}

int Writer::Put(const std::string& key, const Value& value) {
  sqlite3_stmt* s = put_.get();
  // SQLITE_STATIC: `key` and `value` outlive the step, and Run() clears the bindings.
  int rc = sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
  if (rc == SQLITE_OK) {
    if (const int* i = std::get_if<int>(&value)) {
      rc = sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      // Every float is exactly representable as a double, so REAL gives the same float back.
      rc = std::isnan(*f) ? sqlite3_bind_null(s, 3) : sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
      const std::string& text = std::get<std::string>(value);
      rc = sqlite3_bind_text64(s, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }
  if (rc != SQLITE_OK) {
    sqlite3_clear_bindings(s);
    return rc;
  }
  return sqlite::Run(s);
}

int Writer::Erase(const std::string& key) {
  int rc = sqlite3_bind_text64(erase_.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc != SQLITE_OK) return rc;
  return sqlite::Run(erase_.get());
}

}  // namespace store::table
