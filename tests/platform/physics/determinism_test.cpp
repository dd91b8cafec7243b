/*
 * Runs a seeded pile of boxes and randomly shoved balls and compares hashes of the physics state.
 * PileRun registers BuildPile as a scene and loads it, so a reload runs the same builder again,
 * seed included. The tests compare two separate engines, two piles a millimetre apart, and one
 * engine before and after a reload.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "platform/physics/physics_scene.h"

namespace {

using namespace physics_test;
using physics::PhysicsWorld;
using testing_support::TestWorld;

// Shoves its ball sideways each step by a force drawn from the run's random source.
struct Shover : engine::Behaviour {
  void FixedUpdate() override {
    auto& random = engine().random();
    // Braced arguments are evaluated left to right, so x takes the first draw and z the second.
    // The balls share one random stream, so their update order has to repeat as well.
    GetComponent<physics::Rigidbody>()->AddForce(
        {random.Range(-8.0f, 8.0f), 0.0f, random.Range(-8.0f, 8.0f)});
  }
};

// A stack of boxes and a few balls dropped onto it; `nudge` moves the lowest box sideways.
void BuildPile(engine::Engine& e, float nudge) {
  // Seeding inside the builder restarts the random stream on each load; otherwise a reloaded scene
  // would go on drawing where the last run stopped.
  e.random().Seed(7);
  e.CreateObject("Physics").AddComponent<PhysicsWorld>();
  e.Spawn(Ground());
  for (int i = 0; i < 5; ++i)
    e.Spawn(Box("Box" + std::to_string(i), {(i == 0 ? nudge : 0.0f) + 0.05f * i, 0.5f + 1.0f * i, 0.0f}));
  for (int i = 0; i < 3; ++i)
    e.Spawn({.name = "Ball" + std::to_string(i),
             .position = {0.3f * i - 0.3f, 7.0f + 1.5f * i, 0.2f * i},
             .components = {SphereShape(0.4f), Body(0.5f),
                            [](engine::GameObject& o) { o.AddComponent<Shover>(); }}});
}

struct PileRun {
  explicit PileRun(float nudge = 0.0f) {
    // `nudge` is captured by value because the builder runs again on a reload, long after this
    // constructor has returned.
    w.engine.scenes().Register(0, "Pile", [nudge](engine::Engine& e) { BuildPile(e, nudge); });
    w.engine.LoadScene("Pile");
  }
  // Frames add up over calls: HashAfter(1) followed by HashAfter(299) gives the state after 300
  // frames.
  std::uint64_t HashAfter(int frames) {
    w.Frames(frames);
    return PhysicsWorld::Of(w.engine)->StateHash();
  }
  TestWorld w;
};

TEST(Determinism, TheSameSceneInTwoFreshWorldsEndsInTheSameState) {
  PileRun first;
  PileRun second;
  const std::uint64_t start = first.HashAfter(1);
  EXPECT_EQ(second.HashAfter(1), start);
  const std::uint64_t end = first.HashAfter(299);
  EXPECT_EQ(second.HashAfter(299), end);
  EXPECT_NE(end, start);  // the pile did move
}

TEST(Determinism, AMillimetreOfDifferenceShowsInTheHash) {
  EXPECT_NE(PileRun(0.0f).HashAfter(300), PileRun(0.001f).HashAfter(300));
}

TEST(Determinism, ReloadingTheSceneBuildsAFreshWorldThatEndsInTheSameStateAgain) {
  PileRun run;
  const std::uint64_t first = run.HashAfter(300);
  // Read before the reload, which replaces the world.
  const std::uint64_t first_world = PhysicsWorld::Of(run.w.engine)->instance_id();
  run.w.engine.ReloadScene();
  const std::uint64_t second = run.HashAfter(300);
  EXPECT_NE(PhysicsWorld::Of(run.w.engine)->instance_id(), first_world);
  EXPECT_EQ(second, first);
}

}  // namespace
