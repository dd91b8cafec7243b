// Stored whole numbers outside their key's range read within it (a damaged or hand-edited profile), each
// with one log line; values inside their range read as they are.
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"
#include "scenes/profile_key_ranges.h"

namespace {

TEST(ProfileKeyRanges, ValuesOutsideTheirKeysRangeReadWithinItOnceLogged) {
  struct Case {
    std::string key;
    int stored;
    int fallback;  // what the reader passes as its default
    int read;
  };
  const Case cases[] = {
      {"EnergyBars", 99, 0, 6},  // nearest: a full bar
      {"EnergyBars", -4, 0, 0},
      {"EnergyBars", 3, 0, 3},  // within: as stored
      {"XP", -5, 0, 0},         // no debt
      {"XP", 2147483647, 0, 2147483647},
      {"cashEarned", -1, 0, 0},
      {"HealthmultiplyFactor", 7, 1, 2},
      {"SelectedLevelPrefs", 42, 1, 1},  // a level that does not exist: the reader's default
      {"SelectedLevelPrefsHalloween", 0, 1, 1},
      {"UnlockedLevelsPrefs", 500, 1, 11},  // every level open, no more
      {"characterPrefs", 9, 0, 0},
      {"equippedWeapon", -3, 0, 0},
      {"robot3", 5, 0, 1},    // a yes
      {"Weapons4", 2, 0, 1},  // every weapon slot key
      {"Weapons10", -1, 0, 0},
      {"WeaponsX", 5, 0, 5},  // not a slot key: no range
  };
  for (const Case& c : cases) {
    engine::Log log;
    auto profile = store::ProfileStore::Open(":memory:", log);
    RegisterKeyRanges(*profile);
    profile->SetInt(c.key, c.stored);
    EXPECT_EQ(profile->GetInt(c.key, c.fallback), c.read) << c.key << " = " << c.stored;
    EXPECT_EQ(profile->GetInt(c.key, c.fallback), c.read) << "read again";
    const std::size_t lines = log.All().size();
    EXPECT_EQ(lines, c.read == c.stored ? 0u : 1u) << c.key << ": one line, the first time";
    EXPECT_EQ(profile->Find(c.key), store::Value(c.stored)) << "the stored value is left as it was";
  }
}

}  // namespace
