/*
 * Drops boxes in small scenes and checks which collision callbacks arrive, how often, and with
 * what contact data. ContactProbe components write each hit into a Journal local to the test, the
 * scene runs a fixed number of steps, and the strings are compared. The Ignore suite repeats one
 * drop after different preparations that switch a collider pair off or on; the last test switches
 * off a pair that already touches. A Journal is declared before its scene because the probes hold
 * a raw pointer to it and must not outlive it.
 */
#include <functional>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/physics_scene.h"

namespace {

using namespace physics_test;
using ::testing::UnorderedElementsAre;

TEST(Collision, AFallingBoxReportsOneEnterToBothObjectsWhenItLandsNotOneEachStepItRests) {
  Journal journal;
  PhysicsScene s;
  auto& ground = s.Spawn({.name = "Ground", .components = {Plane(), Probe(&journal)}});
  auto& box = s.Spawn(
      {.name = "Box", .position = {0.0f, 2.0f, 0.0f}, .components = {BoxShape(), Body(), Probe(&journal)}});
  // The box's centre starts at 2 and its half height is 0.5, so it falls 1.5 m in about 28 steps.
  // The other 170 or so steps are spent in contact and would add entries if resting counted as a
  // hit.
  s.Steps(200);  // lands after about 0.55 s, then rests
  // Which of the two objects is told first is left open, hence the unordered match.
  EXPECT_THAT(journal, UnorderedElementsAre("Ground:Hit:Box", "Box:Hit:Ground"));

  // The expectation above doesn't stop the test, so `at` is used to throw on an empty list where
  // `[0]` would read past its end.
  const engine::Collision& to_box = box.GetComponent<ContactProbe>()->collisions.at(0);
  EXPECT_EQ(to_box.gameObject, &ground);
  EXPECT_EQ(to_box.collider, ground.GetComponent<physics::PlaneCollider>());
  EXPECT_NEAR(to_box.normal.y, 1.0f, 1e-4f);  // from the ground towards the box
  // Under the box, between its sunk bottom and the ground: it lands at ~5 m/s, 10 cm a step.
  EXPECT_LE(glm::length(glm::vec2(to_box.point.x, to_box.point.z)), 0.75f);
  EXPECT_NEAR(to_box.point.y, 0.0f, 0.1f);
  // Relative velocity is the other object's minus the receiver's: 0 - (-5.4) is about +5.4 as the
  // box sees it.
  EXPECT_GT(to_box.relativeVelocity.y, 4.0f);  // the ground comes up at the box at about sqrt(2 g 1.5)
  const engine::Collision& to_ground = ground.GetComponent<ContactProbe>()->collisions.at(0);
  EXPECT_EQ(to_ground.gameObject, &box);
  EXPECT_NEAR(to_ground.normal.y, -1.0f, 1e-4f);
  // Both sides describe the same impact, so the ground's values are the box's with the sign
  // turned.
  EXPECT_NEAR(to_ground.relativeVelocity.y, -to_box.relativeVelocity.y, 1e-5f);
}

TEST(Collision, ABoxThatBouncesOffAndLandsAgainReportsEachLanding) {
  Journal journal;
  PhysicsScene s;
  // This ground carries no probe, so the journal holds the box's entries alone.
  s.Spawn(Ground());
  auto& box = s.Spawn(
      {.name = "Box", .position = {0.0f, 1.0f, 0.0f}, .components = {BoxShape(), Body(), Probe(&journal)}});
  // The half metre down takes about 16 steps, so the box has long been at rest when it is kicked
  // upwards.
  s.Steps(100);
  // At 5 m/s the way up and down lasts about 1.02 s, or 51 steps, which puts the second landing
  // well within the next 100.
  box.GetComponent<physics::Rigidbody>()->SetVelocity({0.0f, 5.0f, 0.0f});
  s.Steps(100);
  EXPECT_EQ(journal, (Journal{"Box:Hit:Ground", "Box:Hit:Ground"}));
}

// Destroys both partners of a contact from inside its own callback. Both journal entries are still
// expected, though Shatter is added ahead of the Pot's probe, and afterwards the world must hold
// neither body.
TEST(Collision, AComponentDestroyingItsObjectOnImpactBreaksNothing) {
  struct Shatter : engine::Behaviour {
    void OnCollisionEnter(const engine::Collision& hit) override {
      engine().Destroy(gameObject());
      engine().Destroy(*hit.gameObject);
    }
  };
  Journal journal;
  PhysicsScene s;
  s.Spawn({.name = "Floor", .components = {BoxShape({10.0f, 1.0f, 10.0f}), Probe(&journal)}});
  s.Spawn({.name = "Pot",
           .position = {0.0f, 2.0f, 0.0f},
           .components = {BoxShape(), Body(), [](engine::GameObject& o) { o.AddComponent<Shatter>(); },
                          Probe(&journal)}});
  s.Steps(100);
  EXPECT_THAT(journal, UnorderedElementsAre("Floor:Hit:Pot", "Pot:Hit:Floor"));
  EXPECT_EQ(s.world.bodyCount(), 0u);
}

struct IgnoreCase {
  // Becomes the last part of the test's name, so it has to be unique within the suite and made of
  // letters and digits.
  const char* name;
  // Runs after the scene is built, before the drop; gets the world, the falling crate's and the table's
  // colliders.
  std::function<void(PhysicsScene&, physics::Collider&, physics::Collider&)> prepare;
  // Height of the crate's centre at the end: the table's top at 2.0 + 0.1 plus half a crate gives
  // 2.6, the ground at 0 plus half a crate gives 0.5.
  float rest_height;
  // Compared as a whole, so an extra hit fails the case as surely as a missing one.
  Journal crate_hits;
};

class Ignore : public ::testing::TestWithParam<IgnoreCase> {};

// A crate dropped onto a static table that stands over the ground.
TEST_P(Ignore, DecidesWhetherTheCrateLandsOnTheTable) {
  const IgnoreCase& c = GetParam();
  Journal journal;
  PhysicsScene s;
  s.Spawn(Ground());
  auto& table = s.Spawn(
      {.name = "Table", .position = {0.0f, 2.0f, 0.0f}, .components = {BoxShape({4.0f, 0.2f, 4.0f})}});
  // Gravity starts switched off so that `prepare` can run steps while the crate hangs still at y
  // 4.
  auto& crate = s.Spawn({.name = "Crate",
                         .position = {0.0f, 4.0f, 0.0f},
                         .components = {BoxShape(), Body(1.0f, false), Probe(&journal)}});
  c.prepare(s, *crate.GetComponent<physics::Collider>(), *table.GetComponent<physics::Collider>());
  crate.GetComponent<physics::Rigidbody>()->useGravity = true;
  // Even the long way to the ground, 3.5 m, takes only about 42 steps; the rest is for settling.
  s.Steps(150);
  EXPECT_NEAR(crate.transform().position().y, c.rest_height, 0.03f);
  EXPECT_EQ(journal, c.crate_hits);
}

INSTANTIATE_TEST_SUITE_P(
    Collision, Ignore,
    ::testing::Values(IgnoreCase{"NothingIgnored", [](auto&, auto&, auto&) {}, 2.6f,
                                 Journal{"Crate:Hit:Table"}},
                      IgnoreCase{"PairIgnored",
                                 [](PhysicsScene& s, physics::Collider& crate, physics::Collider& table) {
                                   // Set before the first step, so the pair has never been
                                   // simulated together.
                                   s.world.IgnoreCollision(crate, table);
                                 },
                                 0.5f, Journal{"Crate:Hit:Ground"}},
                      IgnoreCase{"IgnoredThenTheTableRejoinsTheWorld",
                                 [](PhysicsScene& s, physics::Collider& crate, physics::Collider& table) {
                                   s.world.IgnoreCollision(crate, table);
                                   // The steps between the changes let the world run once in each
                                   // state: ignored, without the table, and with the table back.
                                   // The pair must still be ignored at the end, so taking a
                                   // collider out and putting it back may not wipe the setting.
                                   s.Steps(1);
                                   table.SetEnabled(false);
                                   s.Steps(1);
                                   table.SetEnabled(true);
                                   s.Steps(1);
                                 },
                                 0.5f, Journal{"Crate:Hit:Ground"}},
                      IgnoreCase{"IgnoredThenMetAgain",
                                 [](PhysicsScene& s, physics::Collider& crate, physics::Collider& table) {
                                   s.world.IgnoreCollision(crate, table);
                                   s.Steps(1);
                                   // Passing false lifts the ignoring again, and the crate must
                                   // land as if it had never been set.
                                   s.world.IgnoreCollision(crate, table, false);
                                 },
                                 2.6f, Journal{"Crate:Hit:Table"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Collision, IgnoringAPairWhileTheyTouchLetsTheCrateFallThrough) {
  PhysicsScene s;
  s.Spawn(Ground());
  auto& table = s.Spawn(
      {.name = "Table", .position = {0.0f, 2.0f, 0.0f}, .components = {BoxShape({4.0f, 0.2f, 4.0f})}});
  auto& crate =
      s.Spawn({.name = "Crate", .position = {0.0f, 2.6f, 0.0f}, .components = {BoxShape(), Body()}});
  // The crate is spawned at its resting height of 2.6, so these steps only establish the contact.
  s.Steps(50);
  // If the crate weren't resting on the table here, the fall below would say nothing about
  // breaking a live contact.
  ASSERT_NEAR(crate.transform().position().y, 2.6f, 0.03f);
  s.world.IgnoreCollision(*crate.GetComponent<physics::Collider>(), *table.GetComponent<physics::Collider>());
  // The fall from 2.6 to 0.5 takes about 33 steps.
  s.Steps(100);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
}

}  // namespace
