// Profiles that open but are damaged in part: a file that refuses writes, rows that do not hold a value,
// and the backup that a restore starts from.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "store_test_util.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using testing::Logged;
using testing::NamesStartingWith;
using testing::TempDir;

void Sql(const fs::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Writes `byte` at `offset` of the file, in place.
void PokeByte(const fs::path& file, std::streamoff offset, char byte) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(offset);
  out.put(byte);
}

// The values the backup of `path` would restore, read from a copy so that the backup itself stays as it is.
std::map<std::string, Value> BackupValues(const std::string& path) {
  TempDir copy;
  const fs::path profile = copy.path() / "profile.sqlite3";
  fs::copy_file(path + ".bak", profile);
  engine::Log log;
  auto store = ProfileStore::Open(profile.string(), log);
  EXPECT_FALSE(Logged(log, {"damaged"})) << "the backup holds damaged rows";
  auto all = store->All();
  return {all.begin(), all.end()};
}

class Profile : public ::testing::Test {
 protected:
  std::unique_ptr<ProfileStore> Open() { return ProfileStore::Open(path_, log_); }
  std::size_t SetAsideCount() const {
    return NamesStartingWith(dir_.path(), "profile.sqlite3.broken-").size();
  }

  TempDir dir_;
  std::string path_ = (dir_.path() / "profile.sqlite3").string();
  engine::Log log_;
};

// --- A file that opens but refuses every write ------------------------------------------------------------

// Header byte 18, the version a writer needs: above 2, SQLite opens the file but takes no write.
constexpr std::streamoff kWriteVersion = 18;

TEST_F(Profile, AFileThatRefusesWritesAtOpenIsReplacedAndProgressIsSaved) {
  {
    auto store = Open();
    store->SetInt("XP", 500);
  }
  PokeByte(path_, kWriteVersion, '\xff');

  auto store = Open();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->GetInt("XP"), 500);
  EXPECT_TRUE(Logged(log_, {path_, "refuses writes"}));
  EXPECT_TRUE(Logged(log_, {"set " + path_ + " aside"}));
  EXPECT_EQ(SetAsideCount(), 1u);
  store->SetInt("XP", 900);
  EXPECT_TRUE(store->Commit());
  store.reset();
  log_.Clear();
  EXPECT_EQ(Open()->GetInt("XP"), 900);
  EXPECT_FALSE(Logged(log_, {"refuses writes"}));
}

TEST_F(Profile, AFileThatStopsTakingWritesInPlayIsReplacedWithTheValuesInPlay) {
  auto store = Open();
  store->SetInt("XP", 500);
  ASSERT_TRUE(store->Commit());
  // Another program moves every write into the file, then marks it as not writable for this SQLite.
  Sql(path_, "PRAGMA wal_checkpoint(TRUNCATE)");
  PokeByte(path_, kWriteVersion, '\xff');

  store->SetInt("coins", 30);
  EXPECT_TRUE(store->Commit());
  EXPECT_TRUE(Logged(log_, {path_, "refuses writes"}));
  EXPECT_TRUE(Logged(log_, {"new file holding the 2 values"}));
  store->SetInt("XP", 600);
  EXPECT_TRUE(store->Commit());
  EXPECT_TRUE(store->persistent());
  store.reset();
  EXPECT_EQ(SetAsideCount(), 1u);

  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("XP"), 600);
  EXPECT_EQ(reopened->GetInt("coins"), 30);
}

// --- Rows that do not hold a value: only their key reads as its default -----------------------------------

TEST_F(Profile, ADamagedRowReadsAsItsKeysDefaultAndTheOthersKeepTheirValues) {
  struct Case {
    const char* name;
    const char* damaged_key;
    const char* sql;
  };
  const Case cases[] = {
      {"a string under an int", "XP", "UPDATE profile SET value = 'lots' WHERE key = 'XP'"},
      {"an int beyond the int range", "XP", "UPDATE profile SET value = 5000000000 WHERE key = 'XP'"},
      {"a type this game has not", "XP", "UPDATE profile SET type = 7 WHERE key = 'XP'"},
      {"a blob under a string", "name", "UPDATE profile SET value = x'00ff' WHERE key = 'name'"},
      {"a text float", "volume", "UPDATE profile SET value = '0.5' WHERE key = 'volume'"},
      {"a value changed without its checksum", "XP", "UPDATE profile SET value = 501 WHERE key = 'XP'"},
      {"a key changed without its checksum", "coins", "UPDATE profile SET key = 'coins' WHERE key = 'XP'"},
      {"a key that is not text", nullptr,
       "INSERT INTO profile SELECT x'5850', type, value, checksum FROM profile WHERE key = 'XP'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = (dir.path() / "profile.sqlite3").string();
    engine::Log log;
    {
      auto store = ProfileStore::Open(path, log);
      store->SetInt("XP", 500);
      store->SetString("name", "Ace");
      store->SetFloat("volume", 0.8f);
    }
    Sql(path, c.sql);
    log.Clear();

    auto store = ProfileStore::Open(path, log);
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(NamesStartingWith(dir.path(), "profile.sqlite3.broken-").empty());
    const std::string key = c.damaged_key ? c.damaged_key : "";
    EXPECT_EQ(store->GetInt("XP", -1), key == "XP" || key == "coins" ? -1 : 500);
    EXPECT_EQ(store->GetString("name", "?"), key == "name" ? "?" : "Ace");
    EXPECT_EQ(store->GetFloat("volume", -1.0f), key == "volume" ? -1.0f : 0.8f);
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_TRUE(
        Logged(log, {"is damaged", c.damaged_key ? "\"" + key + "\" reads as its default" : "left out"}));
    // The damaged row is removed: the next start reads the file cleanly.
    store.reset();
    log.Clear();
    ProfileStore::Open(path, log);
    EXPECT_FALSE(Logged(log, {"damaged"}));
  }
}

TEST_F(Profile, AProfileOfTheOlderLayoutIsUpgradedWithItsValues) {
  Sql(path_,
      "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
      "PRAGMA user_version = 1; INSERT INTO profile VALUES ('XP', 0, 500), ('name', 2, 'Ace')");
  {
    auto store = Open();
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->GetInt("XP"), 500);
    EXPECT_EQ(store->GetString("name"), "Ace");
    store->SetInt("XP", 600);
    EXPECT_TRUE(store->Commit());
  }
  EXPECT_EQ(SetAsideCount(), 0u);
  EXPECT_TRUE(log_.All().empty()) << log_.All().front();
  EXPECT_EQ(Open()->GetInt("XP"), 600);
}

// --- The backup: refreshed from a checked copy ------------------------------------------------------------

TEST_F(Profile, TheBackupHoldsTheLastRunOnceTheStoreCloses) {
  {
    auto store = Open();
    store->SetInt("XP", 500);
    store->SetString("name", "Ace");
  }
  const std::map<std::string, Value> expected = {{"XP", 500}, {"name", "Ace"}};
  EXPECT_EQ(BackupValues(path_), expected);

  // And a damaged profile restores all of it.
  fs::resize_file(path_, 0);
  auto store = Open();
  EXPECT_EQ(store->GetInt("XP"), 500);
  EXPECT_EQ(store->GetString("name"), "Ace");
}

TEST_F(Profile, RefreshBackupCopiesWhatHasBeenPlayedSoFarIncludingPendingChanges) {
  auto store = Open();
  store->SetInt("XP", 500);
  ASSERT_TRUE(store->Commit());
  store->SetInt("level", 3);  // still pending
  EXPECT_TRUE(store->RefreshBackup());
  EXPECT_FALSE(store->HasPendingChanges());
  const std::map<std::string, Value> expected = {{"XP", 500}, {"level", 3}};
  EXPECT_EQ(BackupValues(path_), expected);
  EXPECT_FALSE(ProfileStore::Open(":memory:", log_)->RefreshBackup());
}

TEST_F(Profile, ABackupIsNeverReplacedByACopyThatFailsTheChecks) {
  auto store = Open();
  for (int i = 0; i < 300; ++i) store->SetString("pad" + std::to_string(100 + i), std::string(100, 'p'));
  ASSERT_TRUE(store->RefreshBackup());
  const std::string good_backup = testing::ReadBytes(path_ + ".bak");

  // Keys put out of order under the running game (quick_check does not see this; integrity_check does).
  Sql(path_, "PRAGMA wal_checkpoint(TRUNCATE)");
  std::string bytes = testing::ReadBytes(path_);
  const std::size_t at = bytes.find("pad250");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 6, "pad999");
  {
    std::fstream out(path_, std::ios::binary | std::ios::in | std::ios::out);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  EXPECT_FALSE(store->RefreshBackup());
  EXPECT_TRUE(Logged(log_, {"kept the backup", "integrity_check"}));
  store.reset();  // closing refreshes the backup once more, and must not either
  EXPECT_EQ(testing::ReadBytes(path_ + ".bak"), good_backup);
}

}  // namespace
}  // namespace store
