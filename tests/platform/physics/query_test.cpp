/*
 * Asks the physics world about rays, swept capsules and spheres and checks which shapes answer.
 * The scenes are laid out along +z from the origin so that expected distances follow from a box's
 * centre minus its half size. Most queries run without a single step after spawning, so shapes
 * must be visible to them at once. Filters, ignored objects and trigger volumes decide which
 * shapes count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/physics_scene.h"

namespace {

using namespace physics_test;
using physics::DefaultFilter;
using physics::Filter;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Both settings are copied into the closure, so one filter can be reused for several boxes, as the
// enemy and its head do.
AddComponent FilteredBox(Filter filter, bool trigger = false) {
  return [=](engine::GameObject& o) {
    auto& box = o.AddComponent<physics::BoxCollider>();
    box.filter = filter;
    box.isTrigger = trigger;
  };
}

struct RayFilterCase {
  const char* name;
  Filter target;
  bool trigger;
  // Group first, then mask: the group says what the ray is, the mask which groups it meets.
  Filter ray;
  bool hit;
};

class RayFilters : public ::testing::TestWithParam<RayFilterCase> {};

// A hit needs agreement from both sides: the ray's mask must hold the target's group and the
// target's mask the ray's group. Either one missing is enough for a miss.
TEST_P(RayFilters, AreTestedBothWays) {
  const RayFilterCase& c = GetParam();
  PhysicsScene s;
  s.Spawn(
      {.name = "Target", .position = {0.0f, 0.0f, 5.0f}, .components = {FilteredBox(c.target, c.trigger)}});
  // The target stands straight ahead and well within 20 m, so only the filters and the trigger
  // flag can cause a miss.
  const auto hit = s.world.Raycast(glm::vec3(0.0f), kForward, 20.0f, c.ray);
  EXPECT_EQ(hit.has_value(), c.hit);
}

constexpr std::uint16_t kAll = physics::kAll;

// The last two cases use the same trigger volume and differ only in the ray's filter, so being a
// trigger does not by itself hide a shape from rays.
INSTANTIATE_TEST_SUITE_P(
    Query, RayFilters,
    ::testing::Values(
        RayFilterCase{"ShotMeetsLevelGeometry", DefaultFilter(physics::kStatic), false,
                      DefaultFilter(physics::kRay), true},
        RayFilterCase{"ShotMeetsAnEnemy", DefaultFilter(physics::kEnemy), false, DefaultFilter(physics::kRay),
                      true},
        // the ray's mask leaves out the target's group
        RayFilterCase{"RayMaskWithoutTheTargetsGroup", DefaultFilter(physics::kEnemy), false,
                      Filter{physics::kRay, physics::kStatic}, false},
        // the target's mask leaves out the ray's group: the player's own shots pass through the player
        RayFilterCase{"TargetMaskWithoutTheRaysGroup", DefaultFilter(physics::kPlayer), false,
                      Filter{physics::kRay, kAll}, false},
        RayFilterCase{"ShotPassesATriggerVolume", DefaultFilter(physics::kStatic), true,
                      DefaultFilter(physics::kRay), false},
        RayFilterCase{"ARayThatMeetsVolumesSeesOne", DefaultFilter(physics::kStatic), true,
                      Filter{physics::kPlayer, kAll}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The collision tests have a type of the same name; the unnamed namespaces keep the two apart.
struct IgnoreCase {
  const char* name;
  const char* ignore;  // object name, or nullptr
  // The nearest object left once the ignored one is skipped.
  const char* hit;
};

class RayIgnore : public ::testing::TestWithParam<IgnoreCase> {};

// Along the ray: an enemy's head (a child of its body) at z 3, the body at z 5, a wall at z 10.
TEST_P(RayIgnore, SkipsTheIgnoredObjectAndItsChildren) {
  const IgnoreCase& c = GetParam();
  PhysicsScene s;
  const Filter enemy = DefaultFilter(physics::kEnemy);
  // The head's position is relative to its parent: 5 - 2 puts it at z 3, in front of the body.
  s.Spawn(
      {.name = "Enemy",
       .position = {0.0f, 0.0f, 5.0f},
       .components = {FilteredBox(enemy)},
       .children = {{.name = "Head", .position = {0.0f, 0.0f, -2.0f}, .components = {FilteredBox(enemy)}}}});
  s.Spawn({.name = "Wall", .position = {0.0f, 0.0f, 10.0f}, .components = {BoxShape({10.0f, 10.0f, 1.0f})}});
  const engine::GameObject* ignore = c.ignore ? s.engine.Find(c.ignore) : nullptr;
  const auto hit = s.world.Raycast(glm::vec3(0.0f), kForward, 50.0f, DefaultFilter(physics::kRay), ignore);
  // Needed before the dereference below. The wall backs up the whole scene, so each case has
  // something to hit.
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject->name(), c.hit);
}

// Ignoring reaches down to children but not up: with only the head ignored, the ray still stops at
// the enemy's body. Ignoring the wall changes nothing, as it stands behind the head.
INSTANTIATE_TEST_SUITE_P(Query, RayIgnore,
                         ::testing::Values(IgnoreCase{"NothingIgnored", nullptr, "Head"},
                                           IgnoreCase{"TheEnemyWithItsHead", "Enemy", "Wall"},
                                           IgnoreCase{"OnlyTheHead", "Head", "Enemy"},
                                           IgnoreCase{"SomethingElse", "Wall", "Head"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Query, ARayReportsWhereItHitsAndTheHitObjectsCollider) {
  PhysicsScene s;
  auto& wall = s.Spawn({.name = "Wall", .position = {0.0f, 0.0f, 5.0f}, .components = {BoxShape()}});
  // The same ray with direction lengths 1, 10 and 0.1 must report the same distance in metres, so
  // neither the reach nor the result may scale with the vector.
  for (const glm::vec3 direction : {kForward, 10.0f * kForward, 0.1f * kForward}) {
    // Raised by 0.2 so that the hit point can be told from the centre of the wall's face.
    const auto hit = s.world.Raycast(glm::vec3(0.0f, 0.2f, 0.0f), direction, 20.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, &wall);
    EXPECT_EQ(hit->collider, wall.GetComponent<physics::BoxCollider>());
    // The wall's centre at 5 minus half its depth of 1.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(glm::length(hit->point - glm::vec3(0.0f, 0.2f, 4.5f)), 0.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
  }
  // A direction of zero length can't be normalised; the answer is no hit.
  EXPECT_FALSE(s.world.Raycast(glm::vec3(0.0f), glm::vec3(0.0f), 20.0f).has_value());
  EXPECT_FALSE(s.world.Raycast(glm::vec3(0.0f), kForward, 4.0f).has_value());  // short of the wall
}

TEST(Query, RaycastAllListsEveryHitNearestFirst) {
  PhysicsScene s;
  // Spawned out of order on purpose: neither this order nor its reverse is sorted by distance.
  for (const float z : {9.0f, 3.0f, 6.0f})
    s.Spawn({.name = "At" + std::to_string(static_cast<int>(z)),
             .position = {0.0f, 0.0f, z},
             .components = {BoxShape()}});
  std::vector<std::string> names;
  std::vector<float> distances;
  for (const physics::RayHit& hit : s.world.RaycastAll(glm::vec3(0.0f), kForward, 20.0f)) {
    names.push_back(hit.gameObject->name());
    distances.push_back(hit.distance);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"At3", "At6", "At9"}));
  // Pointwise also requires equal lengths. The values are each box's z minus its half size, such
  // as 3 - 0.5 = 2.5.
  EXPECT_THAT(distances,
              ::testing::Pointwise(::testing::FloatNear(1e-3f), std::vector<float>{2.5f, 5.5f, 8.5f}));
}

TEST(Query, ARayHitsTheRightColliderOfABodyWithSeveral) {
  PhysicsScene s;
  auto& body = s.Spawn({.name = "Body",
                        .position = {0.0f, 0.0f, 5.0f},
                        .components = {BoxShape(glm::vec3(1.0f), {0.0f, 0.0f, 0.0f}),
                                       BoxShape(glm::vec3(1.0f), {0.0f, 3.0f, 0.0f}), Body(1.0f, false)}});
  // Components are listed in the order the blueprint adds them, so index 0 is the lower box and 1
  // the upper. A component put ahead of them would shift both.
  const auto& parts = body.components();
  // The boxes span heights -0.5 to 0.5 and 2.5 to 3.5, so each ray can meet only one of them.
  const auto low = s.world.Raycast(glm::vec3(0.0f), kForward, 20.0f);
  const auto high = s.world.Raycast(glm::vec3(0.0f, 3.0f, 0.0f), kForward, 20.0f);
  ASSERT_TRUE(low && high);
  EXPECT_EQ(low->collider, parts[0].get());
  EXPECT_EQ(high->collider, parts[1].get());
}

TEST(Query, AMovedShapeIsSeenWhereItIsAfterSyncingTransformsOrAStep) {
  PhysicsScene s;
  auto& door = s.Spawn({.name = "Door", .position = {0.0f, 0.0f, 5.0f}, .components = {BoxShape()}});
  ASSERT_TRUE(s.world.Raycast(glm::vec3(0.0f), kForward, 20.0f));
  // The door now spans x 2.5 to 3.5, out of the ray's path at x 0.
  door.transform().SetPosition({3.0f, 0.0f, 5.0f});  // slid open
  // No step is run here, so the sync alone has to bring the new position to the query.
  s.world.SyncTransforms();
  EXPECT_FALSE(s.world.Raycast(glm::vec3(0.0f), kForward, 20.0f));
  // Half the width is now 3.5, so the door spans x -0.5 to 6.5 and covers the ray again. Its depth
  // grows to z 1.5 to 8.5, which still leaves the ray's origin outside.
  door.transform().localScale = glm::vec3(7.0f);  // now wide enough to close the way again
  s.Steps(1);
  EXPECT_TRUE(s.world.Raycast(glm::vec3(0.0f), kForward, 20.0f));
}

struct SweepCase {
  const char* name;
  bool volume_in_the_way;
  bool ignore_wall;
  bool hit;
};

class Sweep : public ::testing::TestWithParam<SweepCase> {};

// A capsule (radius 0.5, height 2) swept 10 m forward into a wall whose face is at z 4.5.
TEST_P(Sweep, StopsAtTheFirstSolidShape) {
  const SweepCase& c = GetParam();
  PhysicsScene s;
  auto& wall = s.Spawn(
      {.name = "Wall", .position = {0.0f, 0.0f, 5.0f}, .components = {BoxShape({10.0f, 10.0f, 1.0f})}});
  // The volume spans z 0.5 to 3.5, wholly in front of the wall, so a sweep that counted triggers
  // would stop before reaching it.
  if (c.volume_in_the_way)
    s.Spawn({.name = "Zone", .position = {0.0f, 0.0f, 2.0f}, .components = {VolumeShape(glm::vec3(3.0f))}});
  const auto hit = s.world.SweepCapsule(0.5f, 2.0f, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 10.0f},
                                        DefaultFilter(physics::kPlayer), c.ignore_wall ? &wall : nullptr);
  // Comes before the early return, so an unexpected miss fails the case and is not mistaken for
  // the one where a miss is right.
  ASSERT_EQ(hit.has_value(), c.hit);
  if (!hit) return;
  EXPECT_EQ(hit->gameObject, &wall);
  // The fraction is of the whole sweep: (4.5 - 0.5) / 10 = 0.4.
  EXPECT_NEAR(hit->fraction, 0.4f, 0.01f);  // the capsule's front touches at z 4.5 with its centre at z 4
  EXPECT_LT(hit->fraction, 1.0f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);  // facing back along the sweep
  EXPECT_NEAR(hit->point.z, 4.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Query, Sweep,
                         ::testing::Values(SweepCase{"IntoTheWall", false, false, true},
                                           SweepCase{"ThroughATriggerVolumeIntoTheWall", true, false, true},
                                           SweepCase{"PastTheIgnoredWall", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sphere has radius 1. Near begins at x 0.7 and Crate's top is at y -0.7, so both touch it;
// Far begins at x 2.5 and doesn't. Zone lies right at the centre and is left out only because it
// is a trigger.
TEST(Query, OverlapSphereFindsTheSolidShapesItTouches) {
  PhysicsScene s;
  s.Spawn({.name = "Near", .position = {1.2f, 0.0f, 0.0f}, .components = {BoxShape()}});
  s.Spawn({.name = "Far", .position = {3.0f, 0.0f, 0.0f}, .components = {BoxShape()}});
  s.Spawn({.name = "Zone", .components = {VolumeShape(glm::vec3(1.0f))}});
  s.Spawn({.name = "Crate", .position = {0.0f, -1.2f, 0.0f}, .components = {BoxShape(), Body(1.0f, false)}});
  std::vector<std::string> names;
  for (engine::GameObject* o : s.world.OverlapSphere(glm::vec3(0.0f), 1.0f, {physics::kDynamic, kAll}))
    names.push_back(o->name());
  EXPECT_THAT(names, ::testing::UnorderedElementsAre("Near", "Crate"));
  // A filter that only meets bodies leaves out the static box.
  names.clear();
  // The mask holds just the dynamic group, so Near drops out although it still touches the sphere.
  for (engine::GameObject* o :
       s.world.OverlapSphere(glm::vec3(0.0f), 1.0f, {physics::kRay, physics::kDynamic}))
    names.push_back(o->name());
  EXPECT_EQ(names, std::vector<std::string>{"Crate"});
}

}  // namespace
