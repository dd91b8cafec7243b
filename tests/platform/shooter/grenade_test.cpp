/*
 * Checks how a blast spreads damage and how a grenade gets from the player's hand to that blast.
 * The first tests place targets in a Range, run a frame and call Blast directly, comparing each
 * target's recorded hits with the returned Explosion. The later ones let a spawned or thrown
 * grenade burn its fuse and then look at the damage, the sound, the callback and the weapon
 * manager's counts. They share one grenade setup, so the expected amounts follow from its radius
 * and damage.
 */
#include "platform/shooter/grenade.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/physics/rigidbody.h"
#include "platform/shooter/damage.h"
#include "shooting_range.h"

namespace {

using shooting_range::PrintTo;  // table cases print as their names

using shooting_range::Dummy;
using shooting_range::Range;

constexpr glm::vec3 kCentre{0.0f, 1.0f, 0.0f};

// With these values the damage at distance d is 100 * (1 - d / 6), so 3 m gives 50. Changing the
// radius or damage here breaks the numbers written into the tests below.
shooter::GrenadeSpec Grenade() {
  return {.fuseSeconds = 1.0f,
          .throwSpeed = 4.0f,
          .radius = 6.0f,
          .damage = 100.0f,
          .mass = 0.4f,
          .upSpeed = 1.0f};
}

shooter::WeaponSpec GrenadeSlot() {
  shooter::WeaponSpec slot = shooting_range::Gun(shooter::kGrenadeSlot, "Grenade");
  slot.clipSize = 1;
  slot.fireInterval = 1.0f;
  return slot;
}

// A target with hit points: a ball of radius 0.3 m centred at `at`.
Dummy& Target(Range& range, glm::vec3 at) {
  // 1000 points outlast a blast of at most 100, so a target stays alive while its hits are
  // counted.
  return *range.Spawn("Target", at, {shooting_range::WithDummy(1000), shooting_range::Ball(0.3f)})
              .GetComponent<Dummy>();
}

struct DistanceCase {
  const char* name;
  float distance;
  // Empty means that no hit may arrive at all, not even one of zero damage.
  std::optional<float> damage;
};

class BlastByDistance : public testing::TestWithParam<DistanceCase> {};

TEST_P(BlastByDistance, FallsOffLinearlyFromTheCentreToNothingAtTheRadius) {
  const DistanceCase& c = GetParam();
  Range range;
  Dummy& target = Target(range, kCentre + glm::vec3(c.distance, 0, 0));
  range.w.Frames(1);
  const shooter::Explosion blast = shooter::Blast(*range.physics, kCentre, Grenade(), range.player);
  // Stops the test on a mismatch, since the first hit is read further down.
  ASSERT_EQ(target.taken.size(), c.damage ? 1u : 0u);
  EXPECT_EQ(blast.damaged, c.damage ? 1 : 0);
  EXPECT_EQ(blast.position, kCentre);
  if (!c.damage) return;
  // Distance counts to the centre of the ball, not its surface: at 3 m the amount is 50, where the
  // near side at 2.7 m would give 55.
  EXPECT_NEAR(target.taken[0].amount, *c.damage, 1e-3f);
  EXPECT_EQ(target.taken[0].kind, shooter::DamageKind::Explosion);
  EXPECT_EQ(target.taken[0].attacker, range.player);
}

// The case at 6.2 m is the tight one: the ball reaches in to 5.9 m, inside the radius, but its
// centre lies outside, so it takes nothing.
INSTANTIATE_TEST_SUITE_P(Grenades, BlastByDistance,
                         testing::Values(DistanceCase{"FullAtTheCentre", 0.0f, 100.0f},
                                         DistanceCase{"HalfAtHalfTheRadius", 3.0f, 50.0f},
                                         DistanceCase{"AQuarterFurtherOut", 4.5f, 25.0f},
                                         DistanceCase{"NoneJustOutsideTheRadius", 6.2f, std::nullopt},
                                         DistanceCase{"NoneFarAway", 9.0f, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CoverCase {
  const char* name;
  // What stands where, if anything: centre, full size, group.
  std::optional<glm::vec3> at;
  // Size and group matter just when there is a position; the open case leaves them unused.
  glm::vec3 size;
  physics::Group group;
  bool damaged;
};

class BlastCover : public testing::TestWithParam<CoverCase> {};

TEST_P(BlastCover, OnlyLevelGeometryBetweenTheBlastAndATargetShieldsIt) {
  const CoverCase& c = GetParam();
  Range range;
  // At 4 m the target is well inside the radius, so a missing hit can come only from the cover.
  Dummy& target = Target(range, kCentre + glm::vec3(4, 0, 0));
  if (c.at) range.Spawn("Cover", *c.at, {shooting_range::Box(c.size, c.group)});
  range.w.Frames(1);
  shooter::Blast(*range.physics, kCentre, Grenade(), range.player);
  EXPECT_EQ(target.taken.size(), c.damaged ? 1u : 0u);
}

// The wall at x = 2 crosses the line from the blast to the target. Moved to z = 3 and 2 m deep, it
// spans z 2 to 4 and leaves the line free. A dynamic prop or an enemy body of the same size in the
// same place does not shield.
INSTANTIATE_TEST_SUITE_P(
    Grenades, BlastCover,
    testing::Values(
        CoverCase{"InTheOpen", std::nullopt, {}, physics::kStatic, true},
        CoverCase{"BehindAWall", glm::vec3(2, 1, 0), {0.4f, 4, 4}, physics::kStatic, false},
        CoverCase{"BesideAWallThatIsNotInTheWay", glm::vec3(2, 1, 3), {0.4f, 4, 2}, physics::kStatic, true},
        CoverCase{"BehindAProp", glm::vec3(2, 1, 0), {0.4f, 4, 4}, physics::kDynamic, true},
        CoverCase{"BehindAnotherBody", glm::vec3(2, 1, 0), {0.4f, 4, 4}, physics::kEnemy, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Blast, ABodyWithSeveralCollidersIsDamagedOnceAtItsNearestShape) {
  Range range;
  auto& enemy = range.Spawn(
      "Enemy", {2, 0, 0},
      {shooting_range::WithDummy(1000), shooting_range::Capsule(0.35f, 1.4f, {0, 0.7f, 0})},
      {engine::Blueprint{
          .name = "Head", .position = {0, 1.6f, 0}, .components = {shooting_range::Ball(0.15f)}}});
  range.w.Frames(1);
  const shooter::Explosion blast = shooter::Blast(*range.physics, kCentre, Grenade(), range.player);
  const auto& taken = enemy.GetComponent<Dummy>()->taken;
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(blast.damaged, 1);
  // The capsule's centre is about 2.02 m away and the head's about 2.09 m, so the capsule sets the
  // damage, roughly 66. Handling each collider separately would hit the same Dummy twice.
  const float nearest = glm::distance(kCentre, glm::vec3(2, 0.7f, 0));
  EXPECT_NEAR(taken[0].amount, 100.0f * (1.0f - nearest / 6.0f), 1e-3f);
}

TEST(Blast, ACrateOfLevelGeometryIsNotShieldedByItsOwnShape) {
  Range range;
  // Box defaults to the static group, the one that shields. The crate's near face at 2.5 m lies in
  // front of its own centre at 3 m, so the cover check has to disregard the target itself.
  auto& crate = range.Spawn("Crate", kCentre + glm::vec3(3, 0, 0),
                            {shooting_range::WithDummy(40), shooting_range::Box({1, 1, 1})});
  range.w.Frames(1);
  const shooter::Explosion blast = shooter::Blast(*range.physics, kCentre, Grenade(), range.player);
  const Dummy& hit_points = *crate.GetComponent<Dummy>();
  ASSERT_EQ(hit_points.taken.size(), 1u);
  EXPECT_NEAR(hit_points.taken[0].amount, 50.0f, 1e-3f);
  // 50 damage exceeds the crate's 40 points.
  EXPECT_EQ(blast.killed, 1);
}

TEST(Grenade, ExplodesWhereItLiesAfterItsFuseAndIsGone) {
  Range range;
  range.Wall({0, -0.5f, 0}, {40, 1, 40});  // the ground
  Dummy& body = range.Body({2, 0, 0}, 1000);
  std::vector<shooter::Explosion> heard;
  const shooter::GrenadeSpec tuning = Grenade();
  // Spawned resting on the ground, whose top is at y = 0, so that it should stay in place until
  // the fuse ends.
  engine::GameObject& grenade = range.w.engine.Spawn(
      shooter::GrenadeBlueprint(tuning, {0, tuning.bodyRadius, 0}, range.player,
                                [&](const shooter::Explosion& e) { heard.push_back(e); }));
  // Unlike the plain reference, this can still be tested once the object has been destroyed.
  const engine::Ref<engine::GameObject> alive(grenade);
  ASSERT_NE(grenade.GetComponent<physics::Rigidbody>(), nullptr);
  ASSERT_NE(grenade.GetComponent<physics::SphereCollider>(), nullptr);

  range.w.Wait(0.9);
  EXPECT_TRUE(alive);
  EXPECT_TRUE(body.taken.empty());
  range.w.Wait(0.2);
  EXPECT_FALSE(alive) << "the grenade is gone after the blast";
  ASSERT_EQ(heard.size(), 1u);
  // The fuse may run out between two frames, so the blast can be up to one frame of 1/60 s off.
  EXPECT_NEAR(heard[0].time, 1.0, 1.0 / 60 + 1e-6);
  EXPECT_LT(glm::distance(heard[0].position, glm::vec3(0, tuning.bodyRadius, 0)), 0.1f);
  ASSERT_EQ(body.taken.size(), 1u);
  // The body's capsule is centred 0.9 m above its feet, and that is the point the damage is
  // measured to.
  const float distance = glm::distance(heard[0].position, glm::vec3(2, 0.9f, 0));
  EXPECT_NEAR(body.taken[0].amount, 100.0f * (1.0f - distance / 6.0f), 1e-3f);
  EXPECT_NE(range.w.audio.LastPlayOf("grenade_explosion"), nullptr);
}

TEST(Grenade, ThePlayerThrowsOneAtATimeAlongTheViewWhileGrenadesLast) {
  Range range({shooting_range::Gun(2, "Pistol"), GrenadeSlot()});
  range.weapons->grenade = Grenade();
  range.weapons->SetGrenades(2);
  range.Wall({0, -0.5f, 0}, {40, 1, 40});
  // 10 points are gone in any blast within 5.4 m of the body's centre, where the damage is still
  // 10.
  Dummy& enemy = range.Body({0, 0, 4}, 10);
  range.w.Frames(1);

  range.Once([](auto& c) { c.throwGrenade = true; });
  EXPECT_EQ(range.weapons->grenades(), 1);
  // Keeps hold of this particular grenade, so its flight and its end can be followed after the
  // second throw is refused.
  const engine::Ref<engine::GameObject> thrown(range.w.engine.Find("Grenade"));
  ASSERT_TRUE(thrown);
  range.Once([](auto& c) { c.throwGrenade = true; });  // too soon after the first
  EXPECT_EQ(range.weapons->grenades(), 1);
  range.w.Wait(0.2);
  ASSERT_TRUE(thrown);
  // 0.2 s at 4 m/s is about 0.8 m; the lower bound leaves some margin.
  EXPECT_GT(thrown->transform().position().z, 0.6f) << "it flies along the view";

  range.w.Wait(1.0);
  EXPECT_FALSE(thrown);
  EXPECT_TRUE(enemy.dead());
  EXPECT_EQ(enemy.taken.at(0).attacker, range.player);
  EXPECT_EQ(range.weapons->lastExplosion().killed, 1);
  EXPECT_EQ(range.weapons->kills(), 1);
  // The kill is stamped with the time of the blast, not with that of the throw.
  EXPECT_DOUBLE_EQ(range.weapons->lastKillTime(), range.weapons->lastExplosion().time);

  range.Once([](auto& c) { c.throwGrenade = true; });
  EXPECT_EQ(range.weapons->grenades(), 0);
  // Outlasts the fuse of the second grenade, so one found by name after the next attempt would
  // have to be a new one.
  range.w.Wait(1.1);
  range.Once([](auto& c) { c.throwGrenade = true; });
  // The count stays at zero instead of going negative.
  EXPECT_EQ(range.weapons->grenades(), 0);
  EXPECT_EQ(range.w.engine.Find("Grenade"), nullptr) << "none thrown without grenades";
}

}  // namespace
