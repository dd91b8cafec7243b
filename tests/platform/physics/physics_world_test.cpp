/*
 * Checks what belongs to the physics world as components and objects are added, disabled, hidden
 * or destroyed. Membership is observed from outside in three ways: whether the box falls, whether
 * a ray meets it, and the world's body count. WakeOrder varies the order of creation, Membership
 * varies what happens to a finished box, and the single tests cover a replaced world, a body added
 * late and scaled objects.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/physics/physics_scene.h"

namespace {

using namespace physics_test;
using physics::PhysicsWorld;
using testing_support::TestWorld;

struct WakeOrderCase {
  const char* name;
  bool world_first;  // the world's object comes before the others in the scene
  bool body_first;   // the box's Rigidbody comes before its collider
};

class WakeOrder : public ::testing::TestWithParam<WakeOrderCase> {};

TEST_P(WakeOrder, BodiesAndCollidersJoinTheWorldWhicheverWakesFirst) {
  const WakeOrderCase& c = GetParam();
  TestWorld w;
  // `c` can be captured by reference because LoadScene below runs the builder while the test's
  // parameter is alive.
  w.engine.scenes().Register(0, "Drop", [&c](engine::Engine& e) {
    // Wrapped in a lambda so the same creation can go at the start or the end of the scene.
    const auto add_world = [&e] { e.CreateObject("Physics").AddComponent<PhysicsWorld>(); };
    if (c.world_first) add_world();
    e.CreateObject("Ground").AddComponent<physics::PlaneCollider>();
    engine::GameObject& box = e.CreateObject("Box");
    box.transform().localPosition = {0.0f, 3.0f, 0.0f};
    if (c.body_first) box.AddComponent<physics::Rigidbody>();
    // The collider keeps its default size; the resting height of 0.5 expected below relies on that
    // being a unit cube.
    box.AddComponent<physics::BoxCollider>();
    if (!c.body_first) box.AddComponent<physics::Rigidbody>();
    if (!c.world_first) add_world();
  });
  w.engine.LoadScene("Drop");
  // The fall of 2.5 m takes about 0.7 s, so the box has time to land and settle.
  w.Frames(120);
  const PhysicsWorld* world = PhysicsWorld::Of(w.engine);
  // Stops the test here, as the next line dereferences the pointer.
  ASSERT_NE(world, nullptr);
  // A collider and a Rigidbody on one object count once, in either order of arrival.
  EXPECT_EQ(world->bodyCount(), 2u);  // the ground and the box's body
  EXPECT_NEAR(w.engine.Find("Box")->transform().position().y, 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Physics, WakeOrder,
                         ::testing::Values(WakeOrderCase{"WorldFirstBodyFirst", true, true},
                                           WakeOrderCase{"WorldFirstColliderFirst", true, false},
                                           WakeOrderCase{"WorldLastBodyFirst", false, true},
                                           WakeOrderCase{"WorldLastColliderFirst", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MembershipCase {
  const char* name;
  std::function<void(PhysicsScene&, engine::GameObject& box)> act;
  // Whether the box has dropped below 4.5 from its start at 5.
  bool falls;
  bool hit_by_a_ray;
  // Includes the ground, so 2 means the box is present in some form and 1 means it is gone.
  std::size_t objects_in_world;
};

class Membership : public ::testing::TestWithParam<MembershipCase> {};

// A box with a body, high over the ground; the case acts on it, then half a second passes.
TEST_P(Membership, FollowsTheComponentsAndTheirObject) {
  const MembershipCase& c = GetParam();
  PhysicsScene s;
  s.Spawn(Ground());
  engine::GameObject& box = s.Spawn(Box("Box", {0.0f, 5.0f, 0.0f}));
  c.act(s, box);
  // Half a second of free fall is about 1.25 m, which takes the box to roughly 3.75, clear of both
  // the 4.5 limit and the ground.
  s.Steps(25);
  EXPECT_EQ(box.transform().position().y < 4.5f, c.falls);
  // The ray is aimed at the box's present height, so it passes through the box's centre whether or
  // not it fell; the near face is 4.5 m from the origin.
  const auto hit = s.world.Raycast({-5.0f, box.transform().position().y, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f);
  EXPECT_EQ(hit.has_value(), c.hit_by_a_ray);
  EXPECT_EQ(s.world.bodyCount(), c.objects_in_world);
}

// Dereferences without a check, so the box must still have its collider; BodyOf likewise needs its
// Rigidbody.
physics::BoxCollider& ShapeOf(engine::GameObject& box) {
  return *box.GetComponent<physics::BoxCollider>();
}
physics::Rigidbody& BodyOf(engine::GameObject& box) {
  return *box.GetComponent<physics::Rigidbody>();
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Membership,
    ::testing::Values(
        MembershipCase{"Untouched", [](auto&, auto&) {}, true, true, 2},
        // a body without a solid shape still moves
        MembershipCase{"ColliderDisabled", [](auto&, engine::GameObject& b) { ShapeOf(b).SetEnabled(false); },
                       true, false, 2},
        MembershipCase{"ColliderDisabledAndEnabledAgain",
                       [](PhysicsScene& s, engine::GameObject& b) {
                         ShapeOf(b).SetEnabled(false);
                         // One step without the collider, so that enabling it again is a real
                         // return and not two changes that cancel out.
                         s.Steps(1);
                         ShapeOf(b).SetEnabled(true);
                       },
                       true, true, 2},
        // its collider stays as static geometry
        MembershipCase{"BodyDisabled", [](auto&, engine::GameObject& b) { BodyOf(b).SetEnabled(false); },
                       false, true, 2},
        MembershipCase{"BodyDestroyed",
                       [](PhysicsScene& s, engine::GameObject& b) { s.engine.Destroy(BodyOf(b)); }, false,
                       true, 2},
        MembershipCase{"ObjectHidden", [](auto&, engine::GameObject& b) { b.SetActive(false); }, false, false,
                       1},
        MembershipCase{"ObjectHiddenAndShownAgain",
                       [](PhysicsScene& s, engine::GameObject& b) {
                         b.SetActive(false);
                         // As above, a step passes with the object hidden before it comes back.
                         s.Steps(1);
                         b.SetActive(true);
                       },
                       true, true, 2},
        MembershipCase{"SecondColliderAdded",
                       [](auto&, engine::GameObject& b) {
                         // The sphere joins the box's existing body, so the count stays at 2. It
                         // hangs 2 m below the centre and leaves the ray's path through the box
                         // unchanged.
                         b.AddComponent<physics::SphereCollider>().center = {0.0f, -2.0f, 0.0f};
                       },
                       true, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Physics, ADestroyedWorldLetsGoOfItsShapesAndANewWorldTakesThemUp) {
  PhysicsScene s;
  s.Spawn(Ground());
  engine::GameObject& box = s.Spawn(Box("Box", {0.0f, 5.0f, 0.0f}));
  s.Steps(5);
  // `s.world` refers to a destroyed component from here on, so the rest of the test goes through
  // the engine and, later, `second`.
  s.engine.Destroy(s.world.gameObject());
  s.Steps(1);
  EXPECT_EQ(s.engine.physics(), nullptr);
  EXPECT_EQ(PhysicsWorld::Of(s.engine), nullptr);
  const float held = box.transform().position().y;
  s.Steps(20);
  // An exact comparison, since with no world nothing may move the box at all.
  EXPECT_EQ(box.transform().position().y, held);

  PhysicsWorld& second = s.engine.CreateObject("Physics again").AddComponent<PhysicsWorld>();
  EXPECT_EQ(PhysicsWorld::Of(s.engine), &second);
  // Checked before any step: the new world takes up the shapes already in the scene as soon as it
  // is added.
  EXPECT_EQ(second.bodyCount(), 2u);
  s.Steps(150);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
}

TEST(Physics, ARigidbodyAddedToStaticGeometryMakesItFall) {
  PhysicsScene s;
  s.Spawn(Ground());
  // A mass of 0 makes Box leave out the Rigidbody.
  engine::GameObject& box = s.Spawn(Box("Box", {0.0f, 5.0f, 0.0f}, 0.0f));
  s.Steps(10);
  // Exact, because static geometry must not drift; only then is the later fall due to the added
  // body.
  ASSERT_EQ(box.transform().position().y, 5.0f);
  box.AddComponent<physics::Rigidbody>();
  s.Steps(150);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  // Still 2: the box changes from static to moving and leaves no second, static copy in the world.
  EXPECT_EQ(s.world.bodyCount(), 2u);
}

TEST(Physics, AScaledObjectsShapeGrowsWithItsScale) {
  PhysicsScene s;
  s.Spawn(Ground());
  // A unit box at scale 3 has a half height of 1.5, which is where its centre comes to rest.
  auto& big = s.Spawn({.name = "Big",
                       .position = {0.0f, 5.0f, 0.0f},
                       .scale = glm::vec3(3.0f),
                       .components = {BoxShape(), Body()}});
  // The parent's scale applies to the child's offset as well as its radius: the ball starts at
  // world height 2 * 3 = 6. At x 5 it falls clear of the big box, which reaches only to x 1.5.
  auto& parent = s.Spawn(
      {.name = "Parent",
       .position = {5.0f, 0.0f, 0.0f},
       .scale = glm::vec3(2.0f),
       .children = {
           {.name = "Ball", .position = {0.0f, 3.0f, 0.0f}, .components = {SphereShape(0.5f), Body()}}}});
  s.Steps(150);
  EXPECT_NEAR(big.transform().position().y, 1.5f, 0.03f);
  EXPECT_NEAR(parent.Find("Ball")->transform().position().y, 1.0f, 0.03f);  // a radius of 1 in the world
}

}  // namespace
