// The level model: the player's set-up when the level wakes, the weapons it hands out, the first-weapon
// fallback, and the prop counters.
#include <gtest/gtest.h>

#include "level/level_handler.h"
#include "mission_world.h"
#include "platform/store/profile_store.h"

namespace mission_testing {
namespace {

TEST(LevelModelSetUp, PlacesThePlayerAtItsStartWithTheStoredWeaponsAndHealth) {
  MissionWorld m;
  // The profile must be filled before StartMission, because the level reads it while waking. Slot
  // 4 is left unstored and serves as the counterexample.
  m.w.profile->SetInt(MyGameConstants::WeaponKey(5), 1);
  m.w.profile->SetInt(MyGameConstants::healthFactor, 2);
  m.w.profile->SetInt(MyGameConstants::characterPrefs, 3);
  m.StartMission(3);
  m.Frames(1);
  const glm::vec3 feet = m.Player().position();
  EXPECT_NEAR(feet.x, 0.0f, 1e-3f);
  EXPECT_NEAR(feet.z, -12.0f, 1e-3f);
  EXPECT_NEAR(m.G().GetYRotation(), 30.0f, 1e-3f);
  // A health factor of 2 doubles the usual 100, and the player starts with the new maximum filled.
  EXPECT_FLOAT_EQ(m.Player().maxHitPoints(), 200.0f) << "the store's double health";
  EXPECT_FLOAT_EQ(m.Player().hitPoints(), 200.0f);
  EXPECT_TRUE(m.Weapons().owned(5));
  EXPECT_FALSE(m.Weapons().owned(4));
  for (std::size_t c = 0; c < m.Level().charachters.size(); ++c)
    EXPECT_EQ(m.Level().charachters[c]->activeSelf(), c == 3) << c;
  EXPECT_TRUE(m.Shown(m.Level().Environment));
}

// The stored number is not trusted as an index: 99 falls back to entry 0 and leaves a line in the
// log.
TEST(LevelModelSetUp, ACharacterNumberOutsideTheListShowsTheFirst) {
  MissionWorld m;
  m.w.profile->SetInt(MyGameConstants::characterPrefs, 99);
  m.StartMission(3);
  EXPECT_TRUE(m.Level().charachters[0]->activeSelf());
  EXPECT_TRUE(m.w.log.Contains("LevelModel: there is no character 99; showing character 0"));
}

TEST(LevelModelGuns, ActiveGunsAreGrantedAndTheLastIsTakenInHand) {
  MissionWorld m;
  m.StartMission(3);
  // Order matters: each listed slot is granted, but the last one, 6, ends up in hand.
  m.Level().ActiveGuns = {4, 6};
  m.Level().ActiveGunsNow();
  EXPECT_TRUE(m.Weapons().owned(4));
  EXPECT_TRUE(m.Weapons().owned(6));
  EXPECT_EQ(m.Weapons().currentSlot(), 6);
  const int before = m.Weapons().currentSlot();
  m.Level().ActiveGuns.clear();
  m.Level().ActiveGunsNow();
  EXPECT_EQ(m.Weapons().currentSlot(), before) << "an empty list changes nothing";
}

// Starts from the sniper rifle, which neither case owns, and checks where the search down the
// weapons ends.
TEST(LevelModelGuns, GunSelectionFallsDownToTheFirstOwnedWeapon) {
  struct Case {
    const char* name;
    bool pistolOwned;
    int slot;
    LevelModel::Weapons settled;
    int diagnostics;
  };
  // The knife lies one weapon below the pistol, so its case expects one more diagnostic line, 7
  // against 6.
  for (const Case c : {Case{"pistol owned", true, 2, LevelModel::Weapons::M1911, 6},
                       Case{"knife only", false, 1, LevelModel::Weapons::Knife, 7}}) {
    MissionWorld m;
    m.StartMission(3);
    // Takes away slots 2 to 8 except, in the first case, the pistol in 2. Slot 1 is left alone, so
    // the knife remains as the last resort.
    for (int slot = 2; slot <= 8; ++slot) m.Weapons().SetOwned(slot, slot == 2 && c.pistolOwned);
    m.Level().FirstWeapon = LevelModel::Weapons::Sniper;
    // Drops the lines written during the mission's start, so only those of GunSelection are
    // counted.
    m.w.log.Clear();
    m.Level().GunSelection();
    int written = 0;
    // rfind with position 0 matches only at the start of the line; each match adds 1.
    for (const std::string& line : m.w.log.All()) written += line.rfind("gunSlection", 0) == 0;
    EXPECT_EQ(m.Weapons().preferredFirstWeaponSlot(), c.slot) << c.name;
    EXPECT_EQ(m.Level().FirstWeapon, c.settled) << c.name;
    EXPECT_EQ(written, c.diagnostics) << c.name;
  }
}

TEST(LevelHandlerCounter, FillsOnlyWhenEveryPropIsIn) {
  MissionWorld m;
  m.StartPlaying(3);
  auto& handler = m.Level().gameObject().AddComponent<LevelHandler>();
  handler.TotalPropsToBeCollected = 3;
  // The filling image sits two levels down, as the first child of the counter's first child.
  ui::Image* fill = m.G().PickupCounter->GetChild(0)->GetChild(0)->GetComponent<ui::Image>();
  ASSERT_NE(fill, nullptr);
  std::vector<float> fills;
  for (int i = 0; i < 3; ++i) {
    handler.PropCollected();
    fills.push_back(fill->fillAmount);
  }
  // The fill does not grow by thirds: it stays at 0 after one and two props and jumps to 1 at the
  // third.
  EXPECT_EQ(fills, (std::vector<float>{0.0f, 0.0f, 1.0f}));
}

}  // namespace
}  // namespace mission_testing
