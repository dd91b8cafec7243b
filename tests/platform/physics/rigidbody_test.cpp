/*
 * Checks how a Rigidbody answers to forces, torques, drag, kinematic motion and direct changes to
 * its transform. Expected numbers are worked out by hand from the fixed step of 0.02 s. Most tests
 * use FloatingBall, a ball without gravity or ground, so that nothing but the tested push changes
 * its motion. Reading a velocity before and after a step tells changes that act at once from those
 * that wait for the step.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/physics_scene.h"

namespace {

using namespace physics_test;
using physics::ForceMode;
using physics::Rigidbody;

// A floating ball (no gravity) that the test pushes.
Rigidbody& FloatingBall(PhysicsScene& s, float mass, glm::vec3 euler = glm::vec3(0.0f)) {
  // The ball belongs to the scene, so the returned reference is good only as long as `s` and the
  // ball are.
  auto& ball =
      s.Spawn({.name = "Ball", .euler = euler, .components = {SphereShape(0.5f), Body(mass, false)}});
  return *ball.GetComponent<Rigidbody>();
}

TEST(Rigidbody, ABoxDroppedOnTheGroundComesToRestOnIt) {
  PhysicsScene s;
  s.Spawn(Ground());
  auto& box = s.Spawn(Box("Box", {0.0f, 3.0f, 0.0f}));
  // The 2.5 m fall takes about 0.7 s, leaving more than a second to settle.
  s.w.Frames(120);  // two seconds of frames at 1/60 s
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  EXPECT_GT(box.transform().up().y, 0.999f);  // flat on a face
  EXPECT_NEAR(glm::length(box.GetComponent<Rigidbody>()->velocity()), 0.0f, 0.05f);
}

struct PushCase {
  const char* name;
  ForceMode mode;
  glm::vec3 amount;
  // Read right after AddForce, before any step has run.
  glm::vec3 velocity_at_once;  // mass 2
  glm::vec3 velocity_after_a_step;
};

class Push : public ::testing::TestWithParam<PushCase> {};

TEST_P(Push, ChangesVelocityAsItsModeSays) {
  const PushCase& c = GetParam();
  PhysicsScene s;
  Rigidbody& body = FloatingBall(s, 2.0f);
  body.AddForce(c.amount, c.mode);
  EXPECT_NEAR(glm::length(body.velocity() - c.velocity_at_once), 0.0f, 1e-4f);
  s.Steps(1);
  EXPECT_NEAR(glm::length(body.velocity() - c.velocity_after_a_step), 0.0f, 1e-4f);
  // A push that was kept would show here as twice the change, 0.2 instead of 0.1 for the plain
  // force.
  s.Steps(1);  // a continuous force acts over one step only
  EXPECT_NEAR(glm::length(body.velocity() - c.velocity_after_a_step), 0.0f, 1e-4f);
}

// With mass 2 and a step of 0.02 s: a force of 10 gives 10 / 2 * 0.02 = 0.1, an acceleration of 10
// gives 10 * 0.02 = 0.2 whatever the mass, an impulse of 10 gives 10 / 2 = 5 at once, and a
// velocity change is taken as it is.
INSTANTIATE_TEST_SUITE_P(
    Rigidbody, Push,
    ::testing::Values(PushCase{"Force", ForceMode::Force, {10, 0, 0}, {0, 0, 0}, {0.1f, 0, 0}},
                      PushCase{"Acceleration", ForceMode::Acceleration, {10, 0, 0}, {0, 0, 0}, {0.2f, 0, 0}},
                      PushCase{"Impulse", ForceMode::Impulse, {0, 10, 0}, {0, 5, 0}, {0, 5, 0}},
                      PushCase{
                          "VelocityChange", ForceMode::VelocityChange, {0, 0, 10}, {0, 0, 10}, {0, 0, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SteadyPush : engine::Behaviour {
  glm::vec3 force{0.0f};
  // A force lasts for one step only, so it has to be added anew in each.
  void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force); }
};

TEST(Rigidbody, AForceHeldForOneSecondChangesVelocityByForceOverMassTimesTime) {
  PhysicsScene s;
  Rigidbody& body = FloatingBall(s, 4.0f);
  body.gameObject().AddComponent<SteadyPush>().force = {0.0f, 0.0f, 6.0f};
  s.w.Wait(1.0);  // 60 frames, 50 fixed steps
  EXPECT_NEAR(body.velocity().z, 6.0f / 4.0f * 1.0f, 1e-3f);
  // The formula gives 0.75 m. Fifty steps that each move at their new velocity add up to 0.765 m,
  // which the tolerance allows for.
  EXPECT_NEAR(body.transform().position().z, 0.5f * 1.5f * 1.0f, 0.02f);
}

struct RelativeCase {
  const char* name;
  bool torque;
  // Given in the ball's own axes; the expected result is in world axes.
  glm::vec3 local;
  glm::vec3 world_velocity;  // linear or angular
};

class RelativePush : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativePush, FollowsTheBodysRotation) {
  const RelativeCase& c = GetParam();
  PhysicsScene s;
  Rigidbody& body = FloatingBall(s, 1.0f, {0.0f, 90.0f, 0.0f});  // turned right: local +z is world +x
  if (c.torque)
    body.AddRelativeTorque(c.local, ForceMode::VelocityChange);
  else
    body.AddRelativeForce(c.local, ForceMode::VelocityChange);
  // No step is needed before reading, since a velocity change acts at once.
  const glm::vec3 got = c.torque ? body.angularVelocity() : body.velocity();
  EXPECT_NEAR(glm::length(got - c.world_velocity), 0.0f, 1e-4f);
}

// The quarter turn takes local +z to world +x and local +x to world -z, so a push of 3 to the
// right comes out as -3 along z. Torque follows the same mapping.
INSTANTIATE_TEST_SUITE_P(Rigidbody, RelativePush,
                         ::testing::Values(RelativeCase{"ForwardForce", false, {0, 0, 2}, {2, 0, 0}},
                                           RelativeCase{"RightForce", false, {3, 0, 0}, {0, 0, -3}},
                                           RelativeCase{"TorqueAboutItsRight", true, {1, 0, 0}, {0, 0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, AnAccelerationTorqueIgnoresTheBodysInertia) {
  PhysicsScene s;
  Rigidbody& light = FloatingBall(s, 1.0f);
  Rigidbody& heavy = FloatingBall(s, 50.0f);
  // Angular drag would slow the spin within the step and pull the result below 0.1.
  light.angularDrag = heavy.angularDrag = 0.0f;
  light.AddTorque({0.0f, 5.0f, 0.0f}, ForceMode::Acceleration);
  heavy.AddTorque({0.0f, 5.0f, 0.0f}, ForceMode::Acceleration);
  s.Steps(1);
  // 5 * 0.02 = 0.1 for both balls, though the second has 50 times the mass at the same size.
  EXPECT_NEAR(light.angularVelocity().y, 5.0f * 0.02f, 1e-4f);
  EXPECT_NEAR(heavy.angularVelocity().y, 5.0f * 0.02f, 1e-4f);
}

class Drag : public ::testing::TestWithParam<float> {};

TEST_P(Drag, ScalesVelocityByOneOverOnePlusDragTimesStepEachStep) {
  const float drag = GetParam();
  PhysicsScene s;
  Rigidbody& body = FloatingBall(s, 1.0f);
  body.drag = drag;
  body.SetVelocity({10.0f, 0.0f, 0.0f});
  s.Steps(50);
  // One factor per step: a drag of 2 gives 1 / 1.04 each time, and after 50 steps 10 m/s is down
  // to about 1.41. A drag of 0 leaves the speed as it was.
  const float expected = 10.0f * std::pow(1.0f / (1.0f + drag * 0.02f), 50.0f);
  EXPECT_NEAR(body.velocity().x, expected, 1e-3f * 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Rigidbody, Drag, ::testing::Values(0.0f, 0.5f, 2.0f, 10.0f));

TEST(Rigidbody, FreezeRotationKeepsATorquedBodyFromTurning) {
  PhysicsScene s;
  Rigidbody& body = FloatingBall(s, 1.0f);
  body.freezeRotation = true;
  s.Steps(1);  // the setting is applied with the next step
  body.AddTorque({0.0f, 100.0f, 0.0f});
  s.Steps(10);
  EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f));
  // For unit quaternions a dot product of 1 with the identity means no rotation.
  EXPECT_NEAR(glm::dot(body.transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-6f);
}

// Walks a kinematic body along +x through its transform, at `speed`.
struct Walker : engine::Behaviour {
  float speed = 2.0f;
  void FixedUpdate() override {
    // Scaled by the fixed step, so a speed of 2 moves it 0.04 m each time.
    transform().Translate({speed * static_cast<float>(engine().time().fixedDeltaTime), 0.0f, 0.0f});
  }
};

TEST(Rigidbody, AKinematicBodyFollowsItsTransformAndPushesADynamicBox) {
  PhysicsScene s;
  s.Spawn(Ground());
  auto& crate = s.Spawn(Box("Crate", {0.0f, 0.5f, 0.0f}));
  // The pusher's front face starts at x -1.5 and the crate's back at -0.5, so they meet after
  // about half a second of walking.
  auto& pusher = s.Spawn({.name = "Pusher",
                          .position = {-2.0f, 0.5f, 0.0f},
                          .components = {BoxShape(), [](engine::GameObject& o) {
                                           o.AddComponent<Rigidbody>().isKinematic = true;
                                           o.AddComponent<Walker>();
                                         }}});
  s.Steps(100);  // two seconds: the pusher walks 4 m
  EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-4f);
  EXPECT_EQ(pusher.transform().position().y, 0.5f);
  // Nothing in the test sets this velocity; it has to be derived from how far the transform moved
  // in the step.
  EXPECT_NEAR(pusher.GetComponent<Rigidbody>()->velocity().x, 2.0f, 1e-3f);
  // The pusher's front ends at x 2.5. A crate pushed ahead of it has its centre near 3 or beyond.
  EXPECT_GT(crate.transform().position().x, 2.5f);  // pushed ahead of the pusher's front face
}

TEST(Rigidbody, MovePositionTakesAKinematicBodyThereDuringTheNextStep) {
  PhysicsScene s;
  auto& lift = s.Spawn({.name = "Lift", .components = {BoxShape(), [](engine::GameObject& o) {
                                                         o.AddComponent<Rigidbody>().isKinematic = true;
                                                       }}});
  Rigidbody& body = *lift.GetComponent<Rigidbody>();
  s.Steps(1);
  body.MovePosition({0.0f, 1.0f, 0.0f});
  // MovePosition only records the target; the transform stays put until the step.
  EXPECT_EQ(lift.transform().position(), glm::vec3(0.0f));
  s.Steps(1);
  EXPECT_EQ(lift.transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
  // One metre covered in a single step of 0.02 s is 50 m/s.
  EXPECT_NEAR(body.velocity().y, 1.0f / 0.02f, 1e-2f);
}

TEST(Rigidbody, MovingADynamicBodysTransformPutsTheBodyThere) {
  PhysicsScene s;
  Rigidbody& body = FloatingBall(s, 1.0f);
  body.SetVelocity({1.0f, 0.0f, 0.0f});
  s.Steps(5);
  // A jump of about 10 m between two steps. For a dynamic body this is a teleport and must not
  // turn into velocity, unlike the kinematic pusher's moves.
  body.transform().SetPosition({10.0f, 5.0f, 0.0f});
  s.Steps(1);
  // The new place plus one step at the old velocity: 10 + 1 * 0.02.
  EXPECT_NEAR(body.transform().position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(body.transform().position().y, 5.0f, 1e-5f);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST(Rigidbody, TurningGravityOffMidFlightStopsTheFall) {
  PhysicsScene s;
  auto& ball =
      s.Spawn({.name = "Ball", .position = {0.0f, 10.0f, 0.0f}, .components = {SphereShape(0.5f), Body()}});
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  s.Steps(10);
  const float falling = body.velocity().y;
  // Makes sure the ball is really falling, at about -1.96 m/s after 0.2 s; a ball at rest would
  // pass the last check for nothing.
  ASSERT_LT(falling, -1.0f);
  body.useGravity = false;
  s.Steps(10);
  // Only the acceleration ends: the ball keeps its speed and goes on moving down.
  EXPECT_NEAR(body.velocity().y, falling, 1e-4f);
}

}  // namespace
