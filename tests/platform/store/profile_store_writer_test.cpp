#include <sqlite3.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "store_test_util.h"

namespace store {
namespace {

using testing::TempDir;
using Model = std::vector<std::pair<std::string, Value>>;

// One change of a frame: a set (value) or a delete (nullopt).
struct Change {
  std::string key;
  std::optional<Value> value;
};

void Apply(ProfileStore& store, std::map<std::string, Value>& model, const Change& change) {
  if (!change.value) {
    store.DeleteKey(change.key);
    model.erase(change.key);
    return;
  }
  model.insert_or_assign(change.key, *change.value);
  if (const int* i = std::get_if<int>(&*change.value))
    store.SetInt(change.key, *i);
  else if (const float* f = std::get_if<float>(&*change.value))
    store.SetFloat(change.key, *f);
  else
    store.SetString(change.key, std::get<std::string>(*change.value));
}

Model AsList(const std::map<std::string, Value>& model) {
  return {model.begin(), model.end()};
}

class ProfileWriter : public ::testing::TestWithParam<Locking> {
 protected:
  std::unique_ptr<ProfileStore> Open(Locking locking) { return ProfileStore::Open(path_, log_, locking); }

  TempDir dir_;
  const std::string path_ = (dir_.path() / "profile.sqlite3").string();
  engine::Log log_;
};

// Frames whose writes pile up while another connection holds the file: each frame's hand-over is refused,
// kept and folded into the next one, and the last change of every key is what reaches the disk.
TEST_F(ProfileWriter, FramesHandedOverWhileTheFileIsHeldReachTheDiskWithTheLastChangeOfEachKey) {
  const std::vector<std::vector<Change>> frames = {
      {{"XP", 1}, {"name", "Ace"}, {"volume", 0.5f}},         {{"XP", std::nullopt}, {"name", "Bo"}},
      {{"XP", "back as text"}, {"volume", std::nullopt}},     {{"added", 4}, {"added", std::nullopt}},
      {{"added", 5}, {"name", std::nullopt}, {"name", "Cy"}}, {{"volume", -0.0f}, {"XP", 7}},
  };
  auto store = Open(Locking::kShared);
  ASSERT_TRUE(store->persistent());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  std::map<std::string, Value> model;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    for (const Change& change : frames[f]) Apply(*store, model, change);
    store->CommitInBackground();
    EXPECT_EQ(store->All(), AsList(model)) << "reads after frame " << f << " see every write at once";
  }
  EXPECT_FALSE(store->Commit()) << "the file is still held";
  EXPECT_TRUE(store->HasPendingChanges());

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(store->Commit());
  EXPECT_FALSE(store->HasPendingChanges());
  store.reset();
  EXPECT_EQ(Open(Locking::kShared)->All(), AsList(model));
}

// Many frames of random writes to a few keys, saved in the background with a wait now and then and a
// backup at times, read back exactly as they were played.
TEST_P(ProfileWriter, FramesSavedInTheBackgroundReadBackAsPlayed) {
  std::mt19937 random(7);
  std::map<std::string, Value> model;
  {
    auto store = Open(GetParam());
    ASSERT_TRUE(store->persistent());
    for (int frame = 0; frame < 600; ++frame) {
      for (int n = std::uniform_int_distribution<int>(0, 6)(random); n > 0; --n) {
        std::string key = "Weapons" + std::to_string(std::uniform_int_distribution<int>(0, 9)(random));
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
          case 0:
            Apply(*store, model, {key, std::nullopt});
            break;
          case 1:
            Apply(*store, model, {key, "frame " + std::to_string(frame)});
            break;
          case 2:
            Apply(*store, model, {key, static_cast<float>(frame) / 8});
            break;
          default:
            Apply(*store, model, {key, frame});
            break;
        }
      }
      if (frame % 97 == 0) {
        ASSERT_TRUE(store->RefreshBackup());
      } else if (frame % 13 == 0) {
        ASSERT_TRUE(store->Commit());
      } else {
        store->CommitInBackground();
      }
    }
    EXPECT_EQ(store->All(), AsList(model));
  }
  EXPECT_EQ(Open(Locking::kShared)->All(), AsList(model));
  EXPECT_TRUE(log_.All().empty()) << log_.All().front();
}

// An exclusive file keeps every other connection from writing to it while the game plays on it.
TEST_P(ProfileWriter, OnlyASharedFileLetsAnotherConnectionWriteWhileItIsOpen) {
  auto store = Open(GetParam());
  store->SetInt("XP", 1);
  ASSERT_TRUE(store->Commit());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  const int rc = sqlite3_exec(other, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(rc, GetParam() == Locking::kExclusive ? SQLITE_BUSY : SQLITE_OK);
}

INSTANTIATE_TEST_SUITE_P(Locking, ProfileWriter, ::testing::Values(Locking::kShared, Locking::kExclusive),
                         [](const ::testing::TestParamInfo<Locking>& info) {
                           return info.param == Locking::kExclusive ? "Exclusive" : "Shared";
                         });

}  // namespace
}  // namespace store
