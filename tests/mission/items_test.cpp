// Pickups and crates in the mission scene: health and energy drinks with their limits and the health bar,
// the first level's health counter and completion test, the scripted gun pickups, the crate and its grenade.
#include <gtest/gtest.h>

#include "mission/item_world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/collision_groups.h"
#include "platform/store/profile_store.h"

namespace {

using mission_testing::ItemWorld;

// Inactive images are searched too. Callers compare the bar only when the result is 0 or more, so
// -1 skips the check in a scene without one.
float BarFill(ItemWorld& m) {
  for (ui::Image* image : m.G().gameObject().GetComponentsInChildren<ui::Image>(true))
    if (image->gameObject().name() == "HealthTextUI") return image->fillAmount;
  return -1.0f;  // the scene has no health bar
}

// The hit points before and after touching the pack, and whether the pack is used up.
struct HealthCase {
  const char* name;
  float before;
  bool taken;
  float after;
};

class HealthPickup : public ::testing::TestWithParam<HealthCase> {};

TEST_P(HealthPickup, HealsTwentyOnlyWhenThePlayerIsTwentyShortOfFull) {
  const HealthCase& c = GetParam();
  ItemWorld m;
  m.StartPlaying(1);
  // Must come before the walk, since the pack decides by the hit points at the moment of contact.
  m.HurtTo(c.before);
  m.WalkInto("HealthPickup[0]");
  EXPECT_FLOAT_EQ(m.Player().hitPoints(), c.after);
  // A refused pack stays in the level, so the player can come back for it when hurt.
  EXPECT_EQ(m.Shown(m.Item("HealthPickup[0]")), !c.taken);
  engine::GameObject* notice = m.G().gameObject().Find("WarningTextBox");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->activeInHierarchy(), !c.taken);
  if (!c.taken) {
    EXPECT_NE(m.TextIn(notice).find("health"), std::string::npos) << m.TextIn(notice);
    m.Wait(3.1);
    EXPECT_FALSE(notice->activeInHierarchy()) << "the notice shows for 3 s";
  } else if (const float bar = BarFill(m); bar >= 0) {
    // The bar is a fraction of the 100-point maximum: 70 hit points give 0.7.
    EXPECT_FLOAT_EQ(bar, c.after / 100.0f);
  }
}

// A pack is worth 20. From 85 it would reach 105 and is refused, from 80 it lands exactly on 100
// and is taken, from 50 it gives 70.
INSTANTIATE_TEST_SUITE_P(Items, HealthPickup,
                         ::testing::Values(HealthCase{"At85IsRefused", 85, false, 85},
                                           HealthCase{"At80HealsToFull", 80, true, 100},
                                           HealthCase{"At50HealsTo70", 50, true, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Items, AnEnergyDrinkGoesPastTheMaximumAndTheBarShowsFull) {
  ItemWorld m;
  m.StartPlaying(1);
  m.HurtTo(98);
  // The number in the name is the place in the level's whole pickup list, not among its own kind:
  // two health packs come first, so the first drink is 2.
  m.WalkInto("EnergyDrink[2]");
  // A drink adds 5 with no cap, 98 + 5 = 103, while the maximum stays 100 and the bar stops at 1.
  EXPECT_FLOAT_EQ(m.Player().hitPoints(), 103);
  EXPECT_FLOAT_EQ(m.Player().maxHitPoints(), 100);
  EXPECT_FALSE(m.Shown(m.Item("EnergyDrink[2]")));
  if (const float bar = BarFill(m); bar >= 0) {
    EXPECT_FLOAT_EQ(bar, 1.0f);
  }
}

// Level 1's counter: two health packs fill it; an energy drink completes the level at 80 or more.
struct CounterCase {
  // The items are walked into in the listed order; fill and completion are checked once, after the
  // last.
  const char* name;
  float hurtTo;
  std::vector<const char*> taken;
  float fill;
  bool complete;
};

class LevelOneCounter : public ::testing::TestWithParam<CounterCase> {};

TEST_P(LevelOneCounter, FillsAndCompletes) {
  const CounterCase& c = GetParam();
  ItemWorld m;
  m.StartPlaying(1);
  // The level table asks for this with pickupCounterFirst.
  EXPECT_TRUE(m.Shown(m.G().PickupCounter)) << "the health counter shows first on level 1";
  EXPECT_FALSE(m.Shown(m.G().KillCounter));
  m.HurtTo(c.hurtTo);
  for (const char* item : c.taken) {
    m.WalkInto(item);
    // Leaves the trigger before the next item, so each pickup is a separate entry.
    m.StepAway();
  }
  EXPECT_FLOAT_EQ(m.Fill(m.G().PickupCounter), c.fill);
  EXPECT_EQ(m.G().outcome(), c.complete ? MissionOutcome::Complete : MissionOutcome::None);
}

// Two packs bring 40 to 80 yet complete nothing, so reaching 80 counts only through a drink: 75 +
// 5 = 80 completes, 70 + 5 = 75 does not. One pack leaves the counter at 0, not at half.
INSTANTIATE_TEST_SUITE_P(
    Items, LevelOneCounter,
    ::testing::Values(
        CounterCase{"OneHealthPackLeavesItEmpty", 50, {"HealthPickup[0]"}, 0, false},
        CounterCase{
            "TwoHealthPacksFillItAndCompleteNothing", 40, {"HealthPickup[0]", "HealthPickup[1]"}, 1, false},
        CounterCase{"ADrinkReaching80Completes", 75, {"EnergyDrink[2]"}, 0, true},
        CounterCase{"ADrinkBelow80DoesNot", 70, {"EnergyDrink[2]"}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Items, APickupTouchedByTwoOfThePlayersShapesInOneStepCountsOnce) {
  ItemWorld m;
  m.StartPlaying(1);
  // A second shape in the player's collision group, 1.2 m up, enters the pack's trigger along with
  // the body. Counted twice, the pack would give 80 hit points and a count of 2 instead of 60 and
  // 1.
  auto& second = m.Player().gameObject().AddComponent<physics::SphereCollider>();
  second.radius = 0.3f;
  second.center = {0, 1.2f, 0};
  second.filter = physics::DefaultFilter(physics::kPlayer);
  m.HurtTo(40);
  m.WalkInto("HealthPickup[0]");
  EXPECT_EQ(m.G().Level1CollectionProps, 1);
  EXPECT_FLOAT_EQ(m.Player().hitPoints(), 60);
}

// The slot granted, whether it is also taken in hand, and the profile key that must then hold 1.
struct GunCase {
  int level;
  int slot;
  bool inHand;
  const char* key;
};

class GunPickup : public ::testing::TestWithParam<GunCase> {};

TEST_P(GunPickup, GrantsTheLevelsWeapon) {
  const GunCase& c = GetParam();
  ItemWorld m;
  m.StartPlaying(c.level);
  // Read before the pickup, because on level 3 the weapon in hand must stay the same.
  const int before = m.Weapons().currentSlot();
  // Level 1 lists two packs and two drinks ahead of its gun, hence index 4.
  m.WalkInto(c.level == 1 ? "GunPickup[4]" : "GunPickup[0]");
  EXPECT_TRUE(m.Weapons().owned(c.slot));
  EXPECT_EQ(m.Weapons().currentSlot(), c.inHand ? c.slot : before);
  EXPECT_EQ(m.Int(c.key), 1);
  if (c.level == 1) {
    EXPECT_TRUE(m.Shown(m.G().KillCounter)) << "the kill counter takes the health counter's place";
    EXPECT_FALSE(m.Shown(m.G().PickupCounter));
    EXPECT_TRUE(m.Shown(m.G().CrossHair));
  }
}

INSTANTIATE_TEST_SUITE_P(Items, GunPickup,
                         ::testing::Values(GunCase{1, 2, true, "UseAbleGun2"},
                                           GunCase{2, 5, true, "UseAbleGun5"},
                                           GunCase{3, 3, false, "UseAbleGun3"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(Items, AShotgunBlastBreaksTheCrateOnceAndItsBrokenCopyGoesAfterTwoSeconds) {
  ItemWorld m;
  m.StartPlaying(3);
  // The shotgun is handed over directly, so the test does not depend on its pickup.
  m.Weapons().SetOwned(3, true);
  ASSERT_TRUE(m.Weapons().Select(3));
  // Looked up while the crate is whole; the pointer is used again after the break, so the item
  // must outlive its crate.
  engine::GameObject* grenade = m.Item("Crate[0]Item");
  ASSERT_NE(grenade, nullptr);
  EXPECT_FALSE(grenade->activeInHierarchy());
  m.ShootAt({0, 0.5f, -6});
  // With more than one pellet on target the crate is struck repeatedly in one shot, which gives
  // the single broken copy below its meaning.
  EXPECT_GT(m.Weapons().lastShot().raysOnTarget, 1) << "several pellets struck the crate";
  EXPECT_EQ(m.CountNamed("Crate[0]Broken"), 1);
  EXPECT_EQ(m.CountNamed("Crate[0]"), 0);
  EXPECT_TRUE(grenade->activeInHierarchy());
  // The checks at 1.8 s and 2.1 s close in on the two seconds from both sides.
  m.Wait(1.8);
  EXPECT_EQ(m.CountNamed("Crate[0]Broken"), 1);
  m.Wait(0.3);
  EXPECT_EQ(m.CountNamed("Crate[0]Broken"), 0);
}

TEST(Items, TheGrenadeFromTheCrateAddsAGrenadeAndShowsTheGrenadeButton) {
  ItemWorld m;
  m.StartPlaying(3);
  engine::GameObject* button = m.G().gameObject().Find("gp_3/grenade");
  ASSERT_NE(button, nullptr);
  // Switched off first, so that finding it active later can only be the pickup's doing.
  button->SetActive(false);
  m.ShootAt({0, 0.5f, -6});
  // Taken after the shot and compared relatively, so the starting supply does not matter.
  const int carried = m.Weapons().grenades();
  m.WalkInto("Crate[0]Item");
  EXPECT_TRUE(m.Weapons().owned(shooter::kGrenadeSlot));
  EXPECT_EQ(m.Weapons().grenades(), carried + 1);
  EXPECT_TRUE(button->activeInHierarchy());
  EXPECT_FALSE(m.Shown(m.Item("Crate[0]Item")));
}

}  // namespace
