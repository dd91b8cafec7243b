/*
 * Checks the size and position of collider shapes by casting rays at them. A table pairs a
 * function that adds a collider with the object's scale and the expected hit points, and one
 * parameterised test spawns the object and measures it from above and from the side. A separate
 * test changes a collider's fields after the spawn and measures its top again.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_scene.h"

namespace {

using namespace physics_test;

struct ShapeCase {
  const char* name;
  AddComponent shape;
  glm::vec3 scale;
  float top;      // where a ray straight down meets the shape (object at the origin)
  float side;     // where a ray along -x meets it; 0: not measured
  float side_at;  // the height of that ray
};

class ShapeSize : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeSize, FollowsTheColliderFieldsAndTheObjectsScale) {
  const ShapeCase& c = GetParam();
  PhysicsScene s;
  s.Spawn({.name = "Shape", .scale = c.scale, .components = {c.shape}});
  const auto down = s.world.Raycast({0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 40.0f);
  // Stops the test here on a miss, as the next line dereferences the result.
  ASSERT_TRUE(down.has_value());
  EXPECT_NEAR(down->point.y, c.top, 1e-3f);
  if (c.side == 0.0f) return;
  const auto across = s.world.Raycast({20.0f, c.side_at, 0.0f}, {-1.0f, 0.0f, 0.0f}, 40.0f);
  ASSERT_TRUE(across.has_value());
  EXPECT_NEAR(across->point.x, c.side, 1e-2f);  // Bullet's ray test is off by millimetres on round sides
}

AddComponent Capsule(float radius, float height, glm::vec3 center = glm::vec3(0.0f)) {
  return [=](engine::GameObject& o) {
    auto& capsule = o.AddComponent<physics::CapsuleCollider>();
    capsule.radius = radius;
    capsule.height = height;
    capsule.center = center;
  };
}
AddComponent Cylinder(float radius, float height) {
  return [=](engine::GameObject& o) {
    auto& cylinder = o.AddComponent<physics::CylinderCollider>();
    cylinder.radius = radius;
    cylinder.height = height;
  };
}
// Its side is left at 0 in the table: a horizontal ray runs parallel to the plane and has nothing
// to hit.
AddComponent RaisedPlane() {
  return [](engine::GameObject& o) { o.AddComponent<physics::PlaneCollider>().center = {0.0f, 1.0f, 0.0f}; };
}

constexpr glm::vec3 kUnscaled{1.0f};

INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeSize,
    ::testing::Values(
        ShapeCase{"BoxFullExtents", BoxShape({1.0f, 2.0f, 3.0f}), kUnscaled, 1.0f, 0.5f, 0.0f},
        ShapeCase{"BoxCentreOffset", BoxShape(glm::vec3(1.0f), {0.0f, 0.5f, 0.0f}), kUnscaled, 1.0f, 0.5f,
                  0.9f},
        ShapeCase{"ScaledBox", BoxShape(), {2.0f, 4.0f, 2.0f}, 2.0f, 1.0f, 0.0f},
        ShapeCase{"Sphere", SphereShape(0.3f), kUnscaled, 0.3f, 0.3f, 0.0f},
        ShapeCase{"SphereTakesTheLargestScale", SphereShape(0.5f), {1.0f, 3.0f, 2.0f}, 1.5f, 1.5f, 0.0f},
        ShapeCase{"CapsuleHeightIncludesTheCaps", Capsule(0.4f, 2.0f), kUnscaled, 1.0f, 0.4f, 0.5f},
        ShapeCase{"CapsuleStandingOnItsFeet", Capsule(0.5f, 1.8f, {0.0f, 0.9f, 0.0f}), kUnscaled, 1.8f, 0.3f,
                  0.1f},  // on the round of the lower cap
        ShapeCase{"ScaledCapsule", Capsule(0.5f, 2.0f), {2.0f, 2.0f, 2.0f}, 2.0f, 1.0f, 0.0f},
        ShapeCase{"Cylinder", Cylinder(0.5f, 1.5f), kUnscaled, 0.75f, 0.5f, 0.7f},
        ShapeCase{"PlaneThroughItsCentre", RaisedPlane(), kUnscaled, 1.0f, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Physics, ChangingAColliderSizeRemakesItsShape) {
  PhysicsScene s;
  auto& box = s.Spawn({.name = "Box", .components = {BoxShape()}});
  const auto top = [&] { return s.world.Raycast({0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 40.0f)->point.y; };
  EXPECT_NEAR(top(), 0.5f, 1e-3f);
  box.GetComponent<physics::BoxCollider>()->size = {1.0f, 4.0f, 1.0f};
  // A simulation step picks up the new size, putting the top at 4 / 2 = 2.
  s.Steps(1);
  EXPECT_NEAR(top(), 2.0f, 1e-3f);
  box.GetComponent<physics::BoxCollider>()->center = {0.0f, 1.0f, 0.0f};
  // Syncing alone is enough to apply a changed field, without a step: the centre at 1 plus the
  // half height of 2 gives 3.
  s.world.SyncTransforms();
  EXPECT_NEAR(top(), 3.0f, 1e-3f);
}

}  // namespace
