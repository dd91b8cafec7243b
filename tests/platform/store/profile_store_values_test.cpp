/*
 * Checks that a profile store gives back what was set: the right value under the right type, the
 * caller's default otherwise. The parameterised tests run once in memory and once on a file, since
 * reads and writes must behave alike in both. The on-disk tests write through one store, destroy
 * it and read through a second one, so the values they compare have been through the file. Each
 * test gets its own temporary directory and log from its fixture, and the stores are locals of the
 * test body, so they close before either goes away.
 */
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "store_test_util.h"

namespace store {
namespace {

using testing::TempDir;

// The same behaviour in memory (":memory:") and on disk.
class ProfileValues : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the medium: true gives a file in the test's own directory, false gives
  // SQLite's in-memory name.
  std::string Path() const { return GetParam() ? (dir_.path() / "profile.sqlite3").string() : ":memory:"; }
  std::unique_ptr<ProfileStore> Open() { return ProfileStore::Open(Path(), log_); }

  TempDir dir_;
  engine::Log log_;
};

TEST_P(ProfileValues, ReadsOfAbsentKeysReturnTheDefaultPassed) {
  auto store = Open();
  // Only the store on a file counts as persistent, which is exactly when the parameter is true.
  EXPECT_EQ(store->persistent(), GetParam());
  EXPECT_EQ(store->GetInt("XP"), 0);
  EXPECT_EQ(store->GetInt("SelectedLevelPrefs", 1), 1);
  EXPECT_EQ(store->GetFloat("savedVolume", 0.8f), 0.8f);
  EXPECT_EQ(store->GetString("Coming_From_GP"), "");
  EXPECT_EQ(store->GetString("LastRewardTime", "never"), "never");
  // The reads above passed defaults for this key, and that must not have created it.
  EXPECT_FALSE(store->HasKey("XP"));
  EXPECT_FALSE(store->Find("XP").has_value());
}

TEST_P(ProfileValues, AReadOfAKeyHoldingAnotherTypeReturnsTheDefault) {
  auto store = Open();
  store->SetInt("int", 5);
  store->SetFloat("float", 0.25f);
  store->SetString("string", "Yes");
  // Each key goes through all three getters and only the matching one finds a value: "float" gives
  // -1 as an int, 0.25 as a float and "default" as a string. Nothing is converted, and the key
  // still counts as present.
  for (const char* key : {"int", "float", "string"}) {
    SCOPED_TRACE(key);
    const std::string name = key;
    EXPECT_EQ(store->GetInt(key, -1), name == "int" ? 5 : -1);
    EXPECT_EQ(store->GetFloat(key, -1.5f), name == "float" ? 0.25f : -1.5f);
    EXPECT_EQ(store->GetString(key, "default"), name == "string" ? "Yes" : "default");
    EXPECT_TRUE(store->HasKey(key));
  }
}

TEST_P(ProfileValues, KeysAreCaseSensitive) {
  auto store = Open();
  store->SetInt("XP", 1);
  store->SetInt("xp", 2);
  EXPECT_EQ(store->GetInt("XP"), 1);
  EXPECT_EQ(store->GetInt("xp"), 2);
  EXPECT_EQ(store->GetInt("Xp", 9), 9);
}

TEST_P(ProfileValues, ASetReplacesTheValueAndItsTypeAndADeleteRemovesIt) {
  auto store = Open();
  store->SetInt("GET_COINS", 1);
  // The second set changes the type as well, so the int read below falls back to -1 instead of
  // finding the old 1.
  store->SetString("GET_COINS", "pending");
  EXPECT_EQ(store->GetInt("GET_COINS", -1), -1);
  EXPECT_EQ(store->GetString("GET_COINS"), "pending");
  store->DeleteKey("GET_COINS");
  // Deleting a key that was never set is harmless, and the commit at the end still succeeds.
  store->DeleteKey("never set");
  EXPECT_FALSE(store->HasKey("GET_COINS"));
  EXPECT_EQ(store->GetString("GET_COINS", "gone"), "gone");
  EXPECT_TRUE(store->Commit());
}

TEST_P(ProfileValues, AllListsEveryKeyInKeyOrder) {
  auto store = Open();
  store->SetInt("b", 2);
  store->SetString("a", "x");
  store->SetFloat("c", 3.0f);
  store->SetInt("d", 4);
  store->DeleteKey("d");
  // The keys were set as b, a, c, d, so this order comes from the store. Comparing Values also
  // compares the type held, so 2 and 3.0f must come back as an int and a float.
  const std::vector<std::pair<std::string, Value>> expected = {{"a", "x"}, {"b", 2}, {"c", 3.0f}};
  EXPECT_EQ(store->All(), expected);
}

INSTANTIATE_TEST_SUITE_P(InMemoryAndOnDisk, ProfileValues, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnDisk" : "InMemory"; });

class ProfileOnDisk : public ::testing::Test {
 protected:
  std::unique_ptr<ProfileStore> Open() { return ProfileStore::Open(path_, log_); }

  TempDir dir_;
  // Built from dir_, so it has to be declared after it.
  std::string path_ = (dir_.path() / "profile.sqlite3").string();
  engine::Log log_;
};

TEST_F(ProfileOnDisk, ValuesSurviveARestartExactly) {
  // Values that a detour through text or a plain comparison could lose: the sign of zero, the
  // smallest normal and subnormal floats, the largest one, an infinity and NaN.
  const float floats[] = {0.3f,
                          0.8f,
                          -0.0f,
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  const int ints[] = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // The length 10 is passed because a string built from the bare literal would end at the NUL,
  // after "nul".
  const std::string strings[] = {"", "Yes", "caf\xc3\xa9 \xe2\x98\x85", std::string("nul\0inside", 10),
                                 std::string(100000, 'z')};
  {
    auto store = Open();
    for (std::size_t i = 0; i < std::size(floats); ++i)
      store->SetFloat(std::string("f").append(std::to_string(i)), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i)
      store->SetInt(std::string("i").append(std::to_string(i)), ints[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i)
      store->SetString(std::string("s").append(std::to_string(i)), strings[i]);
    store->SetString(std::string("key\0with nul", 12), "odd key");
    ASSERT_TRUE(store->Commit());
    EXPECT_FALSE(store->HasPendingChanges());
  }
  auto store = Open();
  ASSERT_TRUE(store->persistent());
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    // The default is not among the values written, so a lost row shows up as a mismatch, also for
    // NaN.
    const float read = store->GetFloat(std::string("f").append(std::to_string(i)), 12345.0f);
    if (std::isnan(floats[i])) {
      EXPECT_TRUE(std::isnan(read)) << i;
    } else {
      // Bits are compared because -0.0f == 0.0f would hide a lost sign.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
  }
  for (std::size_t i = 0; i < std::size(ints); ++i)
    EXPECT_EQ(store->GetInt(std::string("i").append(std::to_string(i)), 7), ints[i]);
  for (std::size_t i = 0; i < std::size(strings); ++i)
    EXPECT_EQ(store->GetString(std::string("s").append(std::to_string(i))), strings[i]);
  EXPECT_EQ(store->GetString(std::string("key\0with nul", 12)), "odd key");
  // A key cut at its NUL would have been saved as "key".
  EXPECT_FALSE(store->HasKey("key"));
}

TEST_F(ProfileOnDisk, TheLastChangeOfAKeyInAFrameIsTheOneSaved) {
  {
    auto store = Open();
    store->SetInt("kept", 1);
    store->SetInt("deleted", 1);
    store->SetFloat("signed zero", 0.0f);
    // Puts the first values in the file, so the next batch has to replace and delete saved rows,
    // not just pending changes.
    ASSERT_TRUE(store->Commit());

    store->SetInt("kept", 2);
    store->DeleteKey("kept");
    store->SetString("kept", "back");
    store->DeleteKey("deleted");
    // Equal to the saved 0.0f under ==, so a store that skipped "unchanged" values that way would
    // lose this write.
    store->SetFloat("signed zero", -0.0f);
    store->SetInt("added then deleted", 3);
    store->DeleteKey("added then deleted");
    ASSERT_TRUE(store->Commit());
  }
  auto store = Open();
  const std::vector<std::pair<std::string, Value>> expected = {{"kept", "back"}, {"signed zero", -0.0f}};
  ASSERT_EQ(store->All(), expected);
  // The list comparison above accepts either zero, so the sign is checked apart. The default 1.0f
  // has no sign bit, so a missing key fails too.
  EXPECT_TRUE(std::signbit(store->GetFloat("signed zero", 1.0f)));
}

TEST_F(ProfileOnDisk, ChangesStillPendingAreSavedWhenTheStoreCloses) {
  // The temporary store is destroyed at the end of this statement, and with no Commit call it is
  // the closing that saves 250.
  Open()->SetInt("XP", 250);
  EXPECT_EQ(Open()->GetInt("XP"), 250);
}

TEST_F(ProfileOnDisk, ACommitTheDiskRefusesKeepsTheChangesForTheNextCommit) {
  auto store = Open();
  ASSERT_TRUE(store->persistent());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write, so
  // the store's commits are refused until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->SetInt("XP", 100);
  EXPECT_FALSE(store->Commit());
  store->SetInt("XP", 200);
  EXPECT_FALSE(store->Commit());
  EXPECT_TRUE(store->HasPendingChanges());
  // Reads see the newest value although neither 100 nor 200 has reached the file.
  EXPECT_EQ(store->GetInt("XP"), 200);
  EXPECT_TRUE(testing::Logged(log_, {"could not save", path_}));
  EXPECT_EQ(testing::CountLogged(log_, "could not save"), 1u)
      << "a failing frame loop logs once, not every frame";

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // No set comes before this commit: it saves the 200 kept from the refused ones.
  EXPECT_TRUE(store->Commit());
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_TRUE(testing::Logged(log_, {"works again"}));
  // Closes the first store, so the 200 read next comes from the file.
  store.reset();
  EXPECT_EQ(Open()->GetInt("XP"), 200);
}

}  // namespace
}  // namespace store
