#include "platform/store/profile_table.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <variant>

namespace store::table {
namespace {

// Bump when the table changes shape. Version 1 had no checksum column; it is still read, and upgraded
// before the first write.
constexpr int kSchemaVersion = 2;
constexpr int kOldSchemaVersion = 1;

// The type column holds the index of the value's alternative in `Value`; NaN is stored as NULL because
// SQLite turns a bound NaN into NULL anyway. The checksum covers the key and the value, so that a flipped
// bit inside a row, which SQLite's own checks cannot see, reads as damage instead of as another value. No
// CHECK constraints: they make SQLite open a statement journal for every row written, several times the cost
// of the write; Read() checks every row instead.
constexpr const char* kTableSql =
    "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, "
    "checksum INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kOldTableSql =
    "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

constexpr int kIntType = 0;
constexpr int kFloatType = 1;
constexpr int kStringType = 2;
static_assert(std::is_same_v<std::variant_alternative_t<kIntType, Value>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloatType, Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kStringType, Value>, std::string>);

// 64-bit FNV-1a: every single changed byte changes the result, which is what a check against random damage
// needs (it is no protection against deliberate edits, and need not be).
class Checksum {
 public:
  void Add(std::string_view bytes) {
    for (char c : bytes) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 0x100000001b3ull;
    }
  }
  template <typename T>
  void AddNumber(T number) {
    const auto bits = std::bit_cast<std::array<char, sizeof(T)>>(number);
    Add(std::string_view(bits.data(), bits.size()));
  }
  sqlite3_int64 value() const { return std::bit_cast<sqlite3_int64>(hash_); }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

sqlite3_int64 RowChecksum(std::string_view key, const Value& value) {
  Checksum sum;
  sum.AddNumber(static_cast<std::uint64_t>(key.size()));
  sum.Add(key);
  sum.AddNumber(static_cast<std::uint8_t>(value.index()));
  if (const int* i = std::get_if<int>(&value)) {
    sum.AddNumber(*i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // Every NaN reads back as the same quiet NaN.
    sum.AddNumber(std::isnan(*f) ? std::numeric_limits<float>::quiet_NaN() : *f);
  } else {
    const std::string& text = std::get<std::string>(value);
    sum.AddNumber(static_cast<std::uint64_t>(text.size()));
    sum.Add(text);
  }
  return sum.value();
}

ReadResult Failed(sqlite3* db, int rc, const char* what) {
  return {sqlite::IsDamage(rc) ? ReadState::kBroken : ReadState::kUnavailable,
          std::string(what) + ": " + sqlite::Describe(db, rc),
          {},
          {},
          false};
}

ReadResult Broken(std::string reason) {
  return {ReadState::kBroken, std::move(reason), {}, {}, false};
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

// Binds one row to the insert statement (key, type, value, checksum) and runs it.
int PutRow(sqlite3_stmt* s, const std::string& key, const Value& value) {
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
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 4, RowChecksum(key, value));
  if (rc != SQLITE_OK) {
    sqlite3_clear_bindings(s);
    return rc;
  }
  return sqlite::Run(s);
}

constexpr const char* kPutSql =
    "INSERT OR REPLACE INTO profile (key, type, value, checksum) VALUES (?1, ?2, ?3, ?4)";

// In one transaction: the table dropped when there is one, created in the current layout, filled. Returns
// SQLITE_OK or the failing code.
int Rebuild(sqlite3* db, const ValueMap& values, std::string* error) {
  const std::string sql = std::string("BEGIN IMMEDIATE; DROP TABLE IF EXISTS profile; ") + kTableSql +
                          "; PRAGMA user_version = " + std::to_string(kSchemaVersion);
  int rc = sqlite::Exec(db, sql.c_str());
  if (rc == SQLITE_OK) {
    sqlite::Statement put = sqlite::Prepare(db, kPutSql, &rc);
    for (auto it = values.begin(); put && rc == SQLITE_OK && it != values.end(); ++it) {
      rc = PutRow(put.get(), it->first, it->second);
    }
  }
  if (rc == SQLITE_OK) rc = sqlite::Exec(db, "COMMIT");
  if (rc == SQLITE_OK) return rc;
  *error = "writing the table: " + sqlite::Describe(db, rc);
  if (!sqlite3_get_autocommit(db)) sqlite::Exec(db, "ROLLBACK");
  return rc;
}

}  // namespace

ReadResult Read(sqlite3* db) {
  std::string text;
  // integrity_check, not only quick_check: it also finds keys out of order, which a few flipped bits in a
  // page cause and which quick_check lets through. The profile is a few pages, so the cost is small.
  if (int rc = sqlite::QueryText(db, "PRAGMA integrity_check(1)", &text); rc != SQLITE_OK) {
    return Failed(db, rc, "integrity_check");
  }
  if (text != "ok") return Broken("integrity_check: " + text);

  // Another text encoding would turn every key and string into other bytes.
  if (int rc = sqlite::QueryText(db, "PRAGMA encoding", &text); rc != SQLITE_OK) {
    return Failed(db, rc, "encoding");
  }
  if (text != "UTF-8") return Broken("text encoding " + text);

  if (int rc = sqlite::QueryText(db, "PRAGMA user_version", &text); rc != SQLITE_OK) {
    return Failed(db, rc, "schema version");
  }
  const bool old_layout = text == std::to_string(kOldSchemaVersion);
  if (!old_layout && text != std::to_string(kSchemaVersion)) return Broken("schema version " + text);

  // Exactly the one table, exactly as this store creates it: a table of another shape (no primary key,
  // other columns) or any other object (triggers, indexes, tables) is not a file this store wrote.
  if (int rc =
          sqlite::QueryText(db,
                            "SELECT group_concat(type || ' ' || name || ': ' || coalesce(sql, ''), '; ') "
                            "FROM sqlite_schema",
                            &text);
      rc != SQLITE_OK) {
    return Failed(db, rc, "schema");
  }
  if (text != std::string("table profile: ") + (old_layout ? kOldTableSql : kTableSql)) {
    return Broken("unexpected schema: " + text);
  }

  int rc = SQLITE_OK;
  sqlite::Statement select = sqlite::Prepare(
      db,
      old_layout ? "SELECT key, type, value FROM profile" : "SELECT key, type, value, checksum FROM profile",
      &rc);
  if (!select) return Failed(db, rc, "profile table");

  ReadResult result{ReadState::kGood, {}, {}, {}, old_layout};
  sqlite3_stmt* row = select.get();
  while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
      result.damaged.push_back({std::nullopt, "a key that is not text"});
      continue;
    }
    std::string key = ColumnText(row, 0);
    std::optional<Value> value = RowValue(row);
    if (!value) {
      result.damaged.push_back({std::move(key), "a value this game does not write"});
      continue;
    }
    if (!old_layout && (sqlite3_column_type(row, 3) != SQLITE_INTEGER ||
                        sqlite3_column_int64(row, 3) != RowChecksum(key, *value))) {
      result.damaged.push_back({std::move(key), "its checksum does not match"});
      continue;
    }
    result.values.insert_or_assign(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) return Failed(db, rc, "reading values");
  return result;
}

bool Create(sqlite3* db, const ValueMap& values, std::string* error) {
  return Rebuild(db, values, error) == SQLITE_OK;
}

int Upgrade(sqlite3* db, const ValueMap& values, std::string* error) {
  return Rebuild(db, values, error);
}

std::unique_ptr<Writer> Writer::Prepare(sqlite3* db, int* rc, std::string* error) {
  std::unique_ptr<Writer> writer(new Writer(db));
  const std::string probe = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
  const std::pair<sqlite::Statement*, const char*> statements[] = {
      {&writer->begin_, "BEGIN IMMEDIATE"},
      {&writer->commit_, "COMMIT"},
      {&writer->rollback_, "ROLLBACK"},
      {&writer->put_, kPutSql},
      {&writer->erase_, "DELETE FROM profile WHERE key = ?1"},
      {&writer->probe_, probe.c_str()},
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

int Writer::Apply(const ChangeMap& changes, std::string* error) {
  int rc = sqlite::Run(begin_.get());
  for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
    rc = it->second ? PutRow(put_.get(), it->first, *it->second) : Erase(it->first);
  }
  if (rc == SQLITE_OK) rc = sqlite::Run(commit_.get());
  if (rc == SQLITE_OK) return rc;
  *error = sqlite::Describe(db_, rc);
  // A failed COMMIT (busy) leaves the transaction open, and some errors roll it back by themselves.
  if (!sqlite3_get_autocommit(db_)) sqlite::Run(rollback_.get());
  return rc;
}

int Writer::Probe(std::string* error) {
  int rc = sqlite::Run(begin_.get());
  if (rc == SQLITE_OK) rc = sqlite::Run(probe_.get());
  if (rc == SQLITE_OK) rc = sqlite::Run(commit_.get());
  if (rc == SQLITE_OK) return rc;
  *error = sqlite::Describe(db_, rc);
  if (!sqlite3_get_autocommit(db_)) sqlite::Run(rollback_.get());
  return rc;
}

int Writer::Erase(const std::string& key) {
  int rc = sqlite3_bind_text64(erase_.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc != SQLITE_OK) return rc;
  return sqlite::Run(erase_.get());
}

}  // namespace store::table
