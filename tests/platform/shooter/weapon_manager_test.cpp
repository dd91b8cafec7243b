/*
 * Drives a weapon manager on a simulated shooting range and checks its counters, the damage that
 * targets take, the sounds played and the log. Each test describes its weapons as specs, builds
 * its own Range from them and so shares no state with the others. Before firing, a test runs one
 * frame, then presses the trigger with Hold or Tap or edits the player's command through Once, and
 * reads the result from range.weapons and the targets. Table cases cover the fire interval, spare
 * ammunition, weapon choice and reach, and single tests cover whole sequences in which the order
 * of the steps matters.
 */
#include "platform/shooter/weapon_manager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/shooter/damage.h"
#include "shooting_range.h"

namespace {

using shooting_range::PrintTo;  // table cases print as their names

using shooter::WeaponSpec;
using shooting_range::Dummy;
using shooting_range::Gun;
using shooting_range::Range;

// --- the fire interval

struct FireRateCase {
  const char* name;
  bool automatic;
  float interval;
  // Seconds of real time per frame, so the same hold can be cut into coarser or finer steps.
  double frame;
  double timeScale;
  int shots;  // after holding the trigger for one second of real time
};

// Holds the trigger for one second under each frame length, interval and time scale.
class FireRate : public testing::TestWithParam<FireRateCase> {};

TEST_P(FireRate, HoldingTheTriggerFiresOncePerIntervalOfGameTime) {
  const FireRateCase& c = GetParam();
  WeaponSpec gun = Gun(4, "Rifle");
  gun.automatic = c.automatic;
  gun.fireInterval = c.interval;
  Range range({gun});
  // One frame is enough for an empty hand to take up the first owned weapon, as the FirstWeapon
  // cases check, so the trigger has a gun to fire.
  range.w.Frames(1);
  range.w.engine.time().timeScale = c.timeScale;
  range.Hold(1.0, c.frame);
  EXPECT_EQ(range.weapons->shotsFired(), c.shots);
  // The shot sound and the clip are checked beside the counter, so a shot that is counted but not
  // heard, or not paid for with a round, fails. The clip here starts at 100.
  EXPECT_EQ(range.Plays("Rifle_shot"), c.shots);
  EXPECT_EQ(range.weapons->clip(), 100 - c.shots);
}

// The first shot comes at once, so an interval of 0.1 s gives shots at 0, 0.1 and so on to 0.9,
// ten in a second, and 0.25 s gives four. At half time scale the second holds only 0.5 s of game
// time, which leaves five. The result must not depend on the frame length.
INSTANTIATE_TEST_SUITE_P(
    Weapons, FireRate,
    testing::Values(FireRateCase{"TenShotsASecondAtSixtyFrames", true, 0.1f, 1.0 / 60, 1.0, 10},
                    FireRateCase{"TenShotsASecondAtThirtyFrames", true, 0.1f, 1.0 / 30, 1.0, 10},
                    FireRateCase{"FourShotsASecondForASlowerWeapon", true, 0.25f, 1.0 / 60, 1.0, 4},
                    FireRateCase{"HalfAsManyAtHalfTimeScale", true, 0.1f, 1.0 / 60, 0.5, 5},
                    FireRateCase{"OneShotForASemiAutomaticHeld", false, 0.1f, 1.0 / 60, 1.0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SemiAutomaticWeapon, FiresOncePerPressAndAnswersAPressMadeDuringItsInterval) {
  WeaponSpec pistol = Gun(2, "Pistol");
  pistol.automatic = false;
  pistol.fireInterval = 0.2f;
  Range range({pistol});
  range.w.Frames(1);
  // The 0.3 given to Tap is longer than the 0.2 s interval, so each press finds the pistol ready.
  for (int i = 0; i < 3; ++i) range.Tap(0.3);
  EXPECT_EQ(range.weapons->shotsFired(), 3);

  // A second press while the pistol is not ready yet fires once it is, as long as it is held.
  range.Tap();
  range.Hold(0.5);
  // Three spaced presses, the tap, and one shot for the long hold. The hold lasts well beyond
  // another interval, so a weapon that repeated while held would go past five.
  EXPECT_EQ(range.weapons->shotsFired(), 5);
}

// --- clip and reload

TEST(WeaponAmmunition, AClipEmptiesClicksAndReloadsFromTheSpareUntilBothAreGone) {
  // Twelve rounds in all, 5 in the clip and 7 spare, are followed through two reloads: 5 and 7,
  // then 5 and 2, then 2 and 0.
  WeaponSpec rifle = Gun(4, "Rifle");
  rifle.clipSize = 5;
  rifle.startSpare = 7;
  rifle.reloadSeconds = 0.5f;
  Range range({rifle});
  auto& weapons = *range.weapons;
  range.w.Frames(1);

  range.Hold(0.45);  // shots at 0, 0.1 .. 0.4
  EXPECT_EQ(weapons.shotsFired(), 5);
  EXPECT_EQ(weapons.clip(), 0);
  // Firing the last round does not start a reload by itself; that takes another pull on the empty
  // clip.
  EXPECT_FALSE(weapons.reloading());

  range.Hold(0.05);  // the next pull finds the clip empty
  EXPECT_EQ(range.Plays("empty_click"), 1);
  EXPECT_TRUE(weapons.reloading());
  EXPECT_EQ(range.Plays("Rifle_reload"), 1);
  range.Hold(0.3);  // no shot while reloading
  EXPECT_EQ(weapons.shotsFired(), 5);
  EXPECT_EQ(weapons.clip(), 0);

  // Together with the 0.3 s hold before it, this outlasts the 0.5 s reload.
  range.w.Wait(0.3);
  EXPECT_FALSE(weapons.reloading());
  EXPECT_EQ(weapons.clip(), 5);
  // Rounds move only when the reload ends: the clip was still 0 during it, and now 5 of the 7
  // spare rounds are in it.
  EXPECT_EQ(weapons.spare(), 2);

  range.Hold(0.55);  // five more, then the click that reloads the last two
  // Lets the reload begun by the click run out. The clip lacks five rounds but the spare holds
  // two, so it ends only partly filled.
  range.w.Wait(0.6);
  EXPECT_EQ(weapons.shotsFired(), 10);
  EXPECT_EQ(weapons.clip(), 2);
  EXPECT_EQ(weapons.spare(), 0);

  range.Hold(0.6);  // two shots, then only clicks
  EXPECT_EQ(weapons.shotsFired(), 12);
  // With no spare left, an empty pull clicks but must not begin a reload that could move nothing.
  EXPECT_FALSE(weapons.reloading());
  // Two clicks came from the earlier empty pulls. Here the shots at 0 and 0.1 s are followed by a
  // click at each further interval, while the reload sound stays at two.
  EXPECT_GT(range.Plays("empty_click"), 3);
  EXPECT_EQ(range.Plays("Rifle_reload"), 2);
}

TEST(WeaponAmmunition, SwitchingWeaponCancelsAReloadAndEachWeaponKeepsItsRounds) {
  WeaponSpec rifle = Gun(4, "Rifle");
  rifle.clipSize = 5;
  rifle.startSpare = 7;
  rifle.reloadSeconds = 0.5f;
  WeaponSpec pistol = Gun(2, "Pistol");
  pistol.clipSize = 12;
  // The pistol is listed first, so the rifle has to be selected before the test can use it.
  Range range({pistol, rifle});
  auto& weapons = *range.weapons;
  range.w.Frames(1);
  ASSERT_TRUE(weapons.Select(4));

  range.Hold(0.15);  // two shots
  // The rest of the test rests on a part clip of 3, so that a completed reload would show as 5 in
  // the clip and 5 spare.
  ASSERT_EQ(weapons.clip(), 3);
  range.Once([](auto& c) { c.reload = true; });
  EXPECT_TRUE(weapons.reloading());
  // Switching away in the middle of the 0.5 s reload has to clear the reloading state of the
  // manager as well, or the pistol could not fire.
  range.Once([](auto& c) { c.selectSlot = 2; });
  EXPECT_FALSE(weapons.reloading());
  range.w.Wait(0.2);
  range.Tap();
  EXPECT_EQ(weapons.clip(), 11);

  range.Once([](auto& c) { c.selectSlot = 4; });
  // Waits twice the reload time with the rifle back in hand, so a reload that was merely paused
  // would have finished by now.
  range.w.Wait(1.0);
  EXPECT_EQ(weapons.clip(), 3) << "the cancelled reload moved no rounds";
  EXPECT_EQ(weapons.spare(), 7);
  // Read by slot, because the pistol is no longer in hand; its single shot took it from 12 to 11.
  EXPECT_EQ(weapons.weapon(2)->clip, 11);
}

// One offer of spare rounds. In each case spareAfter is startSpare plus taken, and taken can be
// less than what was offered.
struct SpareCase {
  const char* name;
  int startSpare;
  int add;
  int taken;
  int spareAfter;
};

// Offers each number of rounds to a rifle that holds at most 10 spare.
class SpareAmmo : public testing::TestWithParam<SpareCase> {};

TEST_P(SpareAmmo, AddsToTheWeaponInHandUpToItsMaximum) {
  const SpareCase& c = GetParam();
  WeaponSpec rifle = Gun(4, "Rifle");
  rifle.startSpare = c.startSpare;
  rifle.maxSpare = 10;
  Range range({Gun(2, "Pistol"), rifle});
  // Puts the second weapon in the list in hand, so that adding to the first weapon instead would
  // show.
  ASSERT_TRUE(range.weapons->Select(4));
  EXPECT_EQ(range.weapons->AddSpareAmmo(c.add), c.taken);
  EXPECT_EQ(range.weapons->spare(), c.spareAfter);
  EXPECT_EQ(range.weapons->weapon(2)->spare, 0) << "another weapon's spare is untouched";
}

// An offer of 5 on top of 7 would make 12, so only 3 are taken. A negative offer takes nothing and
// must not drain the spare either.
INSTANTIATE_TEST_SUITE_P(Weapons, SpareAmmo,
                         testing::Values(SpareCase{"BelowTheMaximum", 7, 2, 2, 9},
                                         SpareCase{"ClampedAtTheMaximum", 7, 5, 3, 10},
                                         SpareCase{"NothingWhenFull", 10, 4, 0, 10},
                                         SpareCase{"NothingForANegativeOffer", 7, -3, 0, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WeaponAmmunition, AmmunitionForAnotherSlotTheKnifeOrNoWeaponIsHandledWithoutTakingAny) {
  WeaponSpec knife = Gun(1, "Knife");
  knife.melee = true;
  WeaponSpec rifle = Gun(4, "Rifle");
  rifle.maxSpare = 10;
  Range range({knife, rifle});
  ASSERT_TRUE(range.weapons->Select(1));
  // AddSpareAmmo goes to the weapon in hand, and the knife takes none.
  EXPECT_EQ(range.weapons->AddSpareAmmo(5), 0);
  // AddAmmo names the slot instead, so the rifle is filled from 0 to its limit of 10 while the
  // knife is in hand. Slot 6 is not in the list and takes 0 without an error.
  EXPECT_EQ(range.weapons->AddAmmo(4, 25), 10);
  EXPECT_EQ(range.weapons->weapon(4)->spare, 10);
  EXPECT_EQ(range.weapons->AddAmmo(6, 5), 0);
  // Losing the knife swaps to the rifle, so that has to go too before the hand is empty, which
  // slot 0 stands for.
  range.weapons->SetOwned(1, false);
  range.weapons->SetOwned(4, false);
  EXPECT_EQ(range.weapons->currentSlot(), 0);
  EXPECT_EQ(range.weapons->AddSpareAmmo(5), 0);
}

// --- owned weapons, select, next and first

std::vector<WeaponSpec> AllWeapons(std::vector<int> slots = {1, 2, 3, 4, 5, 6, 7, 10}) {
  std::vector<WeaponSpec> list;
  // The names follow the slots, W1, W2 and so on, and the list keeps the order given, which the
  // tests for next and first weapon depend on.
  for (int slot : slots) list.push_back(Gun(slot, std::string("W").append(std::to_string(slot))));
  return list;
}

// Sets ownership for each weapon in the manager's list, so weapons left over from an earlier call
// are taken away. Slots in the set that the list lacks are ignored. Taking away the weapon in hand
// can change the hand on the way, which is why tests select their starting weapon afterwards.
void OwnOnly(shooter::WeaponManager& weapons, const std::set<int>& owned) {
  for (const auto& weapon : weapons.weapons())
    weapons.SetOwned(weapon.tuning.slot, owned.contains(weapon.tuning.slot));
}

// One step through the weapons: start is the slot in hand before it, direction is +1 or -1, and
// expected is the slot afterwards.
struct NextCase {
  const char* name;
  std::set<int> owned;
  int start;
  int direction;
  int expected;
};

// Steps once from each starting weapon, with the full list and only some of it owned.
class NextWeapon : public testing::TestWithParam<NextCase> {};

TEST_P(NextWeapon, StepsThroughOwnedWeaponsInListOrderAndWraps) {
  const NextCase& c = GetParam();
  Range range(AllWeapons());
  OwnOnly(*range.weapons, c.owned);
  ASSERT_TRUE(range.weapons->Select(c.start));
  // The slot returned and the slot in hand are both checked, so the two cannot drift apart.
  EXPECT_EQ(range.weapons->NextWeapon(c.direction), c.expected);
  EXPECT_EQ(range.weapons->currentSlot(), c.expected);
}

// From slot 5 with 1, 2 and 5 owned, a step forward passes 6, 7 and 10 and wraps to 1. Slot 10 is
// passed over even when owned, so 7 goes on to 2. With a single owned weapon the search comes back
// round to it.
INSTANTIATE_TEST_SUITE_P(Weapons, NextWeapon,
                         testing::Values(NextCase{"SkipsUnowned", {1, 2, 5}, 2, +1, 5},
                                         NextCase{"WrapsToTheFirst", {1, 2, 5}, 5, +1, 1},
                                         NextCase{"PreviousWrapsToTheLast", {1, 2, 5}, 1, -1, 5},
                                         NextCase{"PreviousSkipsUnowned", {2, 3, 7}, 7, -1, 3},
                                         NextCase{"NeverTakesUpTheGrenade", {2, 7, 10}, 7, +1, 2},
                                         NextCase{"StaysWithTheOnlyWeapon", {3}, 3, +1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// One request to select a slot, whether it is accepted, and the slot in hand afterwards.
struct SelectCase {
  const char* name;
  std::set<int> owned;
  int slot;
  bool accepted;
  int inHand;  // starting from slot 2
};

// Asks for one slot while slot 2 is in hand.
class SelectWeapon : public testing::TestWithParam<SelectCase> {};

TEST_P(SelectWeapon, TakesUpOnlyAnOwnedWeaponOfTheList) {
  const SelectCase& c = GetParam();
  // Slot 7 is left out, so that a slot the list lacks can be told apart from one that is listed
  // but not owned.
  Range range(AllWeapons({1, 2, 3, 4, 5, 6, 10}));
  OwnOnly(*range.weapons, c.owned);
  ASSERT_TRUE(range.weapons->Select(2));
  // Clears what the setup may have logged, so that the check at the end sees only the messages of
  // the one Select under test.
  range.w.log.Clear();
  EXPECT_EQ(range.weapons->Select(c.slot), c.accepted);
  EXPECT_EQ(range.weapons->currentSlot(), c.inHand);
  EXPECT_EQ(range.w.log.All().empty(), c.accepted) << "a refusal says why in the log";
}

// Asking for the weapon already in hand counts as accepted and logs nothing. Each refusal leaves
// slot 2 in hand, including the one for the owned grenade in slot 10.
INSTANTIATE_TEST_SUITE_P(Weapons, SelectWeapon,
                         testing::Values(SelectCase{"AnOwnedWeapon", {2, 6}, 6, true, 6},
                                         SelectCase{"TheWeaponInHand", {2, 6}, 2, true, 2},
                                         SelectCase{"NotAnUnownedWeapon", {1, 2}, 3, false, 2},
                                         SelectCase{"NotASlotMissingFromTheList", {1, 2}, 7, false, 2},
                                         SelectCase{"NotASlotThatNoWeaponHas", {1, 2}, 42, false, 2},
                                         SelectCase{"NotTheGrenade", {2, 10}, 10, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A weapon list in a given order, the slots owned from it, and the slot expected first, where 0
// means none.
struct FirstCase {
  const char* name;
  std::vector<int> list;
  std::set<int> owned;
  int expected;
};

// Starts from an empty hand and then gives the weapons of each case.
class FirstWeapon : public testing::TestWithParam<FirstCase> {};

TEST_P(FirstWeapon, IsTheFirstOwnedWeaponInListOrderAndComesIntoAnEmptyHand) {
  const FirstCase& c = GetParam();
  Range range(AllWeapons(c.list));
  // Takes everything away first, so that the later frame has an empty hand to fill rather than a
  // weapon to keep.
  OwnOnly(*range.weapons, {});
  range.w.Frames(1);
  EXPECT_EQ(range.weapons->currentSlot(), 0);
  OwnOnly(*range.weapons, c.owned);
  // Asked before the next frame runs, so the answer comes from ownership alone; the frame then has
  // to put that same weapon in hand.
  EXPECT_EQ(range.weapons->FirstWeaponSlot(), c.expected);
  range.w.Frames(1);
  EXPECT_EQ(range.weapons->currentSlot(), c.expected);
}

// With the list 7, 2, 1 and slots 1 and 7 owned, the answer is 7, as the list order decides and
// not the lower number. Owning only the grenade counts as having nothing to take up.
INSTANTIATE_TEST_SUITE_P(
    Weapons, FirstWeapon,
    testing::Values(FirstCase{"LowestOwnedOfTheUsualList", {1, 2, 3, 4, 5, 6, 7, 10}, {3, 6}, 3},
                    FirstCase{"ListOrderNotSlotOrder", {7, 2, 1}, {1, 7}, 7},
                    FirstCase{"NoneWhenNothingIsOwned", {1, 2, 3}, {}, 0},
                    FirstCase{"NoneWhenOnlyGrenadesAreOwned", {2, 10}, {10}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeaponSelection, TakingAwayTheWeaponInHandSwapsToTheFirstOwned) {
  Range range(AllWeapons());
  OwnOnly(*range.weapons, {3, 5, 6});
  ASSERT_TRUE(range.weapons->Select(6));
  range.weapons->SetOwned(6, false);
  // The swap goes to the first owned weapon in the list, not to slot 5 next to the lost one, and
  // happens within SetOwned, with no frame in between.
  EXPECT_EQ(range.weapons->currentSlot(), 3);
  EXPECT_FALSE(range.weapons->owned(6));
}

TEST(WeaponSelection, ThePlayersSlotKeysAndWheelSwitchWeapons) {
  Range range(AllWeapons());
  OwnOnly(*range.weapons, {1, 4, 6});
  range.w.Frames(1);
  // The frame took up slot 1, the first owned. The wheel then wraps from 6 forward to 1 and back
  // again, stepping over slots that are not owned.
  EXPECT_EQ(range.weapons->currentSlot(), 1);
  range.Once([](auto& c) { c.selectSlot = 6; });
  EXPECT_EQ(range.weapons->currentSlot(), 6);
  range.Once([](auto& c) { c.cycleWeapon = 1; });
  EXPECT_EQ(range.weapons->currentSlot(), 1);
  range.Once([](auto& c) { c.cycleWeapon = -1; });
  EXPECT_EQ(range.weapons->currentSlot(), 6);
  range.Once([](auto& c) { c.selectSlot = 5; });  // not owned
  EXPECT_EQ(range.weapons->currentSlot(), 6);
}

// --- what a shot strikes

TEST(Shot, AShotAtABodyPartGoesToItsReceiverWhichDamagesTheBodyAboveIt) {
  Range range({Gun(2, "Pistol")});
  auto& enemy = range.Spawn(
      "Enemy", {0, 0, 10},
      {shooting_range::WithDummy(100), shooting_range::Capsule(0.35f, 1.4f, {0, 0.7f, 0})},
      {engine::Blueprint{.name = "Head",
                         .position = {0, Range::kEyeHeight, 0},
                         .components = {shooting_range::Ball(0.15f), [](engine::GameObject& o) {
                                          o.AddComponent<shooting_range::Part>().multiplier = 3.0f;
                                        }}}});
  range.w.Frames(1);
  range.Tap();

  auto& head = *enemy.Find("Head")->GetComponent<shooting_range::Part>();
  // Stops here if the head received nothing, as the next line reads the first shot.
  ASSERT_EQ(head.shots.size(), 1u);
  const shooter::ShotHit& hit = head.shots[0];
  // The hit names the child that was struck, not the enemy at the root.
  EXPECT_EQ(hit.object, enemy.Find("Head"));
  EXPECT_EQ(hit.shooter, range.player);
  EXPECT_EQ(hit.weaponSlot, 2);
  // The receiver is handed the weapon's plain damage of 10. It applies its own factor of 3, so the
  // body takes 30.
  EXPECT_FLOAT_EQ(hit.damage, 10.0f);
  // The head is a ball of radius 0.15 centred 10 m away, so its front is at 9.85.
  EXPECT_NEAR(hit.distance, 9.85f, 0.02f);
  EXPECT_NEAR(hit.point.z, 9.85f, 0.02f);
  EXPECT_NEAR(glm::dot(hit.direction, glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
  auto& body = *enemy.GetComponent<Dummy>();
  ASSERT_EQ(body.taken.size(), 1u) << "the receiver alone deals the damage";
  EXPECT_FLOAT_EQ(body.taken[0].amount, 30.0f);
  EXPECT_TRUE(range.weapons->lastShot().hit);
  EXPECT_EQ(range.weapons->hits(), 1);
}

// One shot or stab at a target: the weapon's range, how far away the target is, and whether and as
// what kind the damage arrives.
struct ReachCase {
  const char* name;
  bool melee;
  float range;
  float distance;  // to the target's front
  bool hits;
  shooter::DamageKind kind;
};

// Fires once at a target whose struck part has no receiver.
class PlainDamage : public testing::TestWithParam<ReachCase> {};

TEST_P(PlainDamage, WithoutAReceiverTheDamageableAboveTheStruckColliderTakesTheWeaponsDamage) {
  const ReachCase& c = GetParam();
  WeaponSpec weapon = Gun(c.melee ? 1 : 2, c.melee ? "Knife" : "Pistol");
  weapon.melee = c.melee;
  weapon.range = c.range;
  weapon.damage = 24.0f;
  Range range({weapon});
  // The struck collider is a child of the object with hit points.
  auto& target =
      range.Spawn("Target", {0, 0, c.distance + 0.35f}, {shooting_range::WithDummy(100)},
                  {engine::Blueprint{.name = "Torso",
                                     .components = {shooting_range::Capsule(0.35f, 2.4f, {0, 1.2f, 0})}}});
  range.w.Frames(1);
  range.Tap();
  const auto& taken = target.GetComponent<Dummy>()->taken;
  // An assertion rather than an expectation, so that the first entry is not read from an empty
  // list. A miss has nothing more to check.
  ASSERT_EQ(taken.size(), c.hits ? 1u : 0u);
  if (!c.hits) return;
  EXPECT_FLOAT_EQ(taken[0].amount, 24.0f);
  EXPECT_EQ(taken[0].kind, c.kind);
  EXPECT_EQ(taken[0].attacker, range.player);
  // The target stands 0.35 further back than the case's distance. That is the radius of its
  // capsule, so the surface facing the shooter lies exactly at the distance.
  EXPECT_NEAR(taken[0].point.z, c.distance, 0.02f);
}

// A range of 60 reaches a target at 20 and a range of 15 does not. The knife's 1.8 reaches 1.2 but
// not 3.0, and its damage arrives as Melee instead of Bullet.
INSTANTIATE_TEST_SUITE_P(
    Weapons, PlainDamage,
    testing::Values(ReachCase{"ABulletWithinRange", false, 60, 20, true, shooter::DamageKind::Bullet},
                    ReachCase{"NoBulletBeyondRange", false, 15, 20, false, shooter::DamageKind::Bullet},
                    ReachCase{"TheKnifeWithinItsReach", true, 1.8f, 1.2f, true, shooter::DamageKind::Melee},
                    ReachCase{"NoKnifeBeyondItsReach", true, 1.8f, 3.0f, false, shooter::DamageKind::Melee}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shot, AShotThatStrikesOnlyTheWorldReportsAnImpact) {
  Range range({Gun(2, "Pistol")});
  range.Wall({0, 1.5f, 8}, {4, 3, 1});
  std::vector<glm::vec3> impacts;
  // The normal is checked inside the callback. It points back along -z, towards the shooter, as
  // the wall is struck on its near face.
  range.weapons->onWorldImpact = [&](const glm::vec3& point, const glm::vec3& normal) {
    impacts.push_back(point);
    EXPECT_NEAR(normal.z, -1.0f, 1e-3f);
  };
  range.w.Frames(1);
  range.Tap();
  const shooter::ShotReport& shot = range.weapons->lastShot();
  // A wall takes no damage, so the shot is an impact but not a hit, and the hit counter stays at
  // 0.
  EXPECT_FALSE(shot.hit);
  EXPECT_TRUE(shot.impact);
  // The wall is 1 deep and centred at z = 8, so its near face is at 7.5.
  EXPECT_NEAR(shot.point.z, 7.5f, 0.01f);
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_NEAR(range.weapons->lastImpactPoint().z, 7.5f, 0.01f);
  EXPECT_EQ(range.weapons->hits(), 0);
}

TEST(Shot, TheShootersOwnBodyIsNeverStruck) {
  Range range({Gun(2, "Pistol")});
  // A collider of the player's that shots could meet, just in front of the eye.
  range.player->AddComponent<Dummy>(100);
  auto& own = range.Spawn("OwnBody", {0, Range::kEyeHeight, 0.8f}, {shooting_range::Ball(0.3f)});
  // Being a child of the player is what makes the collider the shooter's own. The ball spans z
  // from 0.5 to 1.1, right in the line of fire.
  own.SetParent(range.player);
  Dummy& enemy = range.Body({0, 0, 6});
  range.w.Frames(1);
  range.Tap();
  EXPECT_TRUE(range.player->GetComponent<Dummy>()->taken.empty());
  // The shot has to carry on past the player's collider and reach the enemy behind it, not merely
  // spare the player.
  EXPECT_EQ(enemy.taken.size(), 1u);
}

TEST(Shot, AKillIsReportedOnceWhenTheTargetDiesAndNotForHitsOnTheDead) {
  WeaponSpec pistol = Gun(2, "Pistol");
  pistol.automatic = false;
  Range range({pistol});
  // With 25 hit points and 10 damage a shot, two shots leave 5 and the third kills.
  Dummy& enemy = range.Body({0, 0, 6}, 25);
  range.w.Frames(1);
  range.Tap(0.2);
  range.Tap(0.2);
  EXPECT_FALSE(range.weapons->lastShot().kill);
  EXPECT_EQ(range.weapons->kills(), 0);
  range.Tap();
  // Kept now, because the next shot overwrites lastShot.
  const double kill_time = range.weapons->lastShot().time;
  EXPECT_TRUE(range.weapons->lastShot().kill);
  EXPECT_TRUE(enemy.dead());
  range.w.Wait(0.2);
  range.Tap();
  // The body can still be struck after death: the fourth shot adds to the hits, but not to the
  // kills.
  EXPECT_TRUE(range.weapons->lastShot().hit);
  EXPECT_FALSE(range.weapons->lastShot().kill);
  EXPECT_EQ(range.weapons->kills(), 1);
  EXPECT_EQ(range.weapons->hits(), 4);
  // The shot at the dead target moves the time of the last hit on and leaves the time of the last
  // kill alone.
  EXPECT_DOUBLE_EQ(range.weapons->lastKillTime(), kill_time);
  EXPECT_GT(range.weapons->lastHitTime(), kill_time);
}

TEST(Shot, ShotsFollowTheCamerasViewInTheWorld) {
  struct Case {
    float playerYaw, cameraYaw;
    int target;  // 0 ahead (+z), 1 right (+x), 2 left (-x)
  };
  // The two yaws add up: 90 and -90 cancel out and the shot goes straight ahead, while either one
  // alone at 90 turns it to +x.
  const Case cases[] = {{0, 0, 0}, {90, 0, 1}, {0, 90, 1}, {90, -90, 0}, {-90, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player yaw " << c.playerYaw << ", camera yaw " << c.cameraYaw);
    // A fresh range for each case, so no damage or rotation carries over.
    Range range({Gun(2, "Pistol")});
    Dummy* targets[] = {&range.Body({0, 0, 8}), &range.Body({8, 0, 0}), &range.Body({-8, 0, 0})};
    range.player->transform().SetLocalEulerAngles({0, c.playerYaw, 0});
    range.eye->transform().SetLocalEulerAngles({0, c.cameraYaw, 0});
    range.w.Frames(1);
    range.Tap();
    // All three targets are checked, so a shot that struck a second target as well would fail.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(targets[i]->taken.size(), i == c.target ? 1u : 0u) << "target " << i;
  }
}

TEST(Shot, AShotgunCastsItsPelletsSpreadOverTheConeForOneRound) {
  WeaponSpec shotgun = Gun(3, "Shotgun");
  shotgun.pellets = 9;
  shotgun.spreadDegrees = 5.0f;
  shotgun.clipSize = 6;
  Range range({shotgun});
  auto& board =
      range.Spawn("Board", {0, Range::kEyeHeight, 10},
                  {shooting_range::WithDummy(1000), shooting_range::Box({8, 8, 0.2f}, physics::kEnemy)});
  // The board is 8 m wide and high, far larger than the cone at that distance, so each pellet
  // lands on it.
  range.w.Frames(1);
  range.Tap();
  const auto& taken = board.GetComponent<Dummy>()->taken;
  ASSERT_EQ(taken.size(), 9u);
  // Nine pellets cost one round, 6 down to 5, and count as one shot, although each deals its
  // damage separately.
  EXPECT_EQ(range.weapons->clip(), 5);
  EXPECT_EQ(range.weapons->lastShot().rays, 9);
  EXPECT_EQ(range.weapons->lastShot().raysOnTarget, 9);
  EXPECT_EQ(range.weapons->shotsFired(), 1);
  std::set<std::pair<int, int>> spots;  // centimetres on the board
  // The board's front is half its 0.2 thickness nearer than its centre, at 9.9 m. A half angle of
  // 5 degrees opens there to a radius of about 0.87 m.
  const float cone = std::tan(glm::radians(5.0f)) * 9.9f;
  for (const auto& pellet : taken) {
    const float off = std::hypot(pellet.point.x, pellet.point.y - Range::kEyeHeight);
    EXPECT_LE(off, cone + 0.01f);
    // Whole centimetres make near neighbours count as one spot. The check below asks for more than
    // 5 of 9, which leaves room for a few to coincide.
    spots.insert({static_cast<int>(pellet.point.x * 100), static_cast<int>(pellet.point.y * 100)});
  }
  EXPECT_GT(spots.size(), 5u) << "pellets spread instead of landing on one spot";
}

TEST(Shot, MovingWidensTheSpread) {
  // Movement can come from the player's command or be reported through SetMoving, and either one
  // alone has to widen the spread.
  struct Case {
    const char* name;
    glm::vec2 move;
    bool reportedMoving;
    bool spreads;
  };
  const Case cases[] = {{"standing still", {0, 0}, false, false},
                        {"walking", {0, 1}, false, true},
                        {"strafing", {-1, 0}, false, true},
                        {"moved by something else", {0, 0}, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WeaponSpec rifle = Gun(4, "Rifle");
    // A half angle of 8 degrees reaches about 1.4 m off centre at the board, so the 0.5 m asked
    // for below is well within it. Standing still has to leave the shots on one point.
    rifle.moveSpreadDegrees = 8.0f;
    Range range({rifle});
    auto& board =
        range.Spawn("Board", {0, Range::kEyeHeight, 10},
                    {shooting_range::WithDummy(1e6f), shooting_range::Box({8, 8, 0.2f}, physics::kEnemy)});
    range.weapons->SetMoving(c.reportedMoving);
    range.w.Frames(1);
    // Set before the hold so that it applies to each shot fired during it.
    range.command.move = c.move;
    range.Hold(2.0);
    float widest = 0;
    for (const auto& shot : board.GetComponent<Dummy>()->taken)
      widest = std::max(widest, std::hypot(shot.point.x, shot.point.y - Range::kEyeHeight));
    // A hold of 2 s should give about 20 shots, enough for the widest one to be a fair measure of
    // the spread.
    ASSERT_GT(board.GetComponent<Dummy>()->taken.size(), 15u);
    if (c.spreads)
      EXPECT_GT(widest, 0.5f);
    else
      EXPECT_LT(widest, 1e-3f);
  }
}

// --- what others hear and feel of a shot

TEST(ShotFeedback, FirearmShotsAreHeardFromTheEyeAndKickTheViewTheKnifeIsSilent) {
  WeaponSpec knife = Gun(1, "Knife");
  knife.melee = true;
  knife.recoilDegrees = 0.0f;
  WeaponSpec rifle = Gun(4, "Rifle");
  rifle.recoilDegrees = 1.5f;
  Range range({knife, rifle});
  // Moved off the origin, so that a shot heard from the wrong place, such as a position local to
  // the player, would show.
  range.player->transform().localPosition = {2, 0, 3};
  std::vector<glm::vec3> heard;
  range.weapons->onShotFired = [&](const glm::vec3& from) { heard.push_back(from); };
  range.w.Frames(1);
  ASSERT_TRUE(range.weapons->Select(4));
  range.Hold(0.25);  // three shots
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_NEAR(glm::distance(heard[0], glm::vec3(2, Range::kEyeHeight, 3)), 0.0f, 1e-4f);
  // Recoil adds up between calls, three shots of 1.5 degrees giving 4.5. Taking it resets it, so
  // the second call returns 0 and the same kick is not applied twice.
  EXPECT_FLOAT_EQ(range.weapons->TakeRecoil(), 4.5f);
  EXPECT_FLOAT_EQ(range.weapons->TakeRecoil(), 0.0f);

  ASSERT_TRUE(range.weapons->Select(1));
  range.w.Wait(0.2);
  range.Tap();
  // A swing of the knife counts as a shot fired, but it does not call onShotFired, and it plays
  // the swing sound in place of a shot sound.
  EXPECT_EQ(range.weapons->shotsFired(), 4);
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(range.Plays("Knife_swing"), 1);
  EXPECT_EQ(range.Plays("Rifle_shot"), 3);
}

}  // namespace
