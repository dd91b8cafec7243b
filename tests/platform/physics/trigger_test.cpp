/*
 * Checks what trigger volumes report when bodies enter, stay in or leave them, or are changed in
 * the middle of an event. Objects are spawned from blueprints into a PhysicsScene, moved by
 * transform or velocity, and stepped. The probes on them write lines such as Volume:Enter:Ball
 * into a shared Journal, the hearer first and the other object last. Each test compares the whole
 * journal, so an extra or missing event fails it as surely as a wrong one. The parameterised cases
 * run a callback inside OnTriggerEnter and also count the bodies left in the world.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/physics/physics_scene.h"

namespace {

using namespace physics_test;

// A still ball (no gravity) and a trigger volume at the origin; the test moves the ball in and out.
struct VolumeScene {
  explicit VolumeScene(std::vector<AddComponent> volume_extras = {},
                       std::vector<AddComponent> ball_extras = {}) {
    engine::Blueprint volume{.name = "Volume", .components = {VolumeShape(glm::vec3(2.0f)), Probe(&journal)}};
    for (auto& extra : volume_extras) volume.components.push_back(std::move(extra));
    engine::Blueprint ball{.name = "Ball",
                           .position = kOutside,
                           .components = {SphereShape(0.25f), Body(1.0f, false), Probe(&journal)}};
    for (auto& extra : ball_extras) ball.components.push_back(std::move(extra));
    s.Spawn(volume);
    s.Spawn(ball);
  }
  engine::GameObject& Ball() const { return *s.engine.Find("Ball"); }
  void MoveBall(glm::vec3 to) { Ball().transform().SetPosition(to); }

  static constexpr glm::vec3 kOutside{5.0f, 0.0f, 0.0f};
  Journal journal;  // outlives the scene
  PhysicsScene s;
};

TEST(Trigger, IsEnteredOncePerOverlapAndLeftWhenTheBodyGoes) {
  VolumeScene v;
  v.s.Steps(5);
  EXPECT_TRUE(v.journal.empty());
  v.MoveBall({0.0f, 0.0f, 0.0f});
  v.s.Steps(100);  // staying inside for many steps
  EXPECT_EQ(v.journal, (Journal{"Volume:Enter:Ball", "Ball:Enter:Volume"}));
  v.journal.clear();
  v.MoveBall(VolumeScene::kOutside);
  v.s.Steps(5);
  EXPECT_EQ(v.journal, (Journal{"Volume:Exit:Ball", "Ball:Exit:Volume"}));
  v.journal.clear();
  // The ball spans x = 0.25 to 0.75, well inside the face at x = 1. A fresh Enter shows that the
  // exit cleared the remembered overlap.
  v.MoveBall({0.5f, 0.0f, 0.0f});  // a second pass
  v.s.Steps(5);
  EXPECT_EQ(v.journal, (Journal{"Volume:Enter:Ball", "Ball:Enter:Volume"}));
}

TEST(Trigger, AMovingBodyPassingThroughEntersOnceAndLeavesOnce) {
  VolumeScene v;
  v.MoveBall({-4.0f, 0.0f, 0.0f});
  // At 4 m/s and 0.02 s a step, 100 steps cover 8 m. The ball touches the volume at x = -1.25
  // (half the box plus the radius), leaves it at 1.25 and ends at -4 + 8 = 4, which holds only if
  // the volume neither pushes nor slows it.
  v.Ball().GetComponent<physics::Rigidbody>()->SetVelocity({4.0f, 0.0f, 0.0f});
  v.s.Steps(100);  // 8 m: through the 2 m volume and out, untouched by it
  EXPECT_EQ(v.journal,
            (Journal{"Volume:Enter:Ball", "Ball:Enter:Volume", "Volume:Exit:Ball", "Ball:Exit:Volume"}));
  EXPECT_NEAR(v.Ball().transform().position().x, 4.0f, 1e-3f);
}

// Walks its object along +x through the transform, as the player's motor does.
struct Walker : engine::Behaviour {
  void FixedUpdate() override { transform().Translate({0.1f, 0.0f, 0.0f}); }
};

TEST(Trigger, AKinematicCapsuleWalkedThroughAVolumeEntersAndLeavesIt) {
  Journal journal;
  PhysicsScene s;
  s.Spawn({.name = "Pickup", .components = {VolumeShape(glm::vec3(1.0f)), Probe(&journal)}});
  // The capsule reaches from y = -0.5 to 1.3, across the pickup's -0.5 to 0.5. With radius 0.4
  // against a half width of 0.5 it overlaps while x is between -0.9 and 0.9, so the walk from -3
  // to 3 starts and ends clear.
  s.Spawn({.name = "Player",
           .position = {-3.0f, -0.5f, 0.0f},
           .components = {[](engine::GameObject& o) {
                            auto& capsule = o.AddComponent<physics::CapsuleCollider>();
                            capsule.radius = 0.4f;
                            capsule.height = 1.8f;
                            capsule.center = {0.0f, 0.9f, 0.0f};
                            capsule.filter = physics::DefaultFilter(physics::kPlayer);
                            auto& body = o.AddComponent<physics::Rigidbody>();
                            body.isKinematic = true;
                            o.AddComponent<Walker>();
                          },
                          Probe(&journal)}});
  s.Steps(60);  // 6 m: from 3 m before the volume to 3 m past it
  EXPECT_EQ(journal, (Journal{"Pickup:Enter:Player", "Player:Enter:Pickup", "Pickup:Exit:Player",
                              "Player:Exit:Pickup"}));
}

TEST(Trigger, AVolumeSensesNeitherTheShapesOfItsOwnObjectNorOtherVolumes) {
  Journal journal;
  PhysicsScene s;
  // The guard's volume spans x = -2 to 2 and holds its own ball; the zone spans 1.5 to 3.5, so the
  // volumes share 1.5 to 2 while the ball ends at 0.5. The only overlaps are the two kinds that
  // must stay silent.
  s.Spawn(
      {.name = "Guard",
       .components = {SphereShape(0.5f), Body(1.0f, false), VolumeShape(glm::vec3(4.0f)), Probe(&journal)}});
  // Overlapping the guard's volume, clear of its ball.
  s.Spawn({.name = "Zone",
           .position = {2.5f, 0.0f, 0.0f},
           .components = {VolumeShape(glm::vec3(2.0f)), Probe(&journal)}});
  s.Steps(10);
  EXPECT_TRUE(journal.empty());
}

TEST(Trigger, AShapeJustOutsideIsNotInsideThoughTheBoundsOverlap) {
  VolumeScene v;
  // The half width 1.0 plus the radius 0.25 puts first contact at x = 1.25. The centres at 1.252
  // and 1.248 bracket it, so the true shapes must be tested and not just their bounds.
  v.MoveBall({1.0f + 0.25f + 0.002f, 0.0f, 0.0f});  // 2 mm off the volume's face
  v.s.Steps(10);
  EXPECT_TRUE(v.journal.empty());
  v.MoveBall({1.0f + 0.25f - 0.002f, 0.0f, 0.0f});  // 2 mm into it
  v.s.Steps(10);
  EXPECT_EQ(v.journal, (Journal{"Volume:Enter:Ball", "Ball:Enter:Volume"}));
}

TEST(Trigger, ADisabledVolumeForgetsWhatWasInsideAndIsEnteredAgainWhenEnabled) {
  VolumeScene v;
  v.MoveBall({0.0f, 0.0f, 0.0f});
  v.s.Steps(5);
  auto* volume = v.s.engine.Find("Volume")->GetComponent<physics::BoxCollider>();
  // Disabling writes no Exit: the journal is not cleared in this test, so its four lines prove
  // that. The second Enter pair comes although the ball never moved.
  volume->SetEnabled(false);
  v.s.Steps(5);
  volume->SetEnabled(true);
  v.s.Steps(5);
  EXPECT_EQ(v.journal,
            (Journal{"Volume:Enter:Ball", "Ball:Enter:Volume", "Volume:Enter:Ball", "Ball:Enter:Volume"}));
}

TEST(Trigger, AShapeHiddenInsideAVolumeLeavesIt) {
  VolumeScene v;
  v.MoveBall({0.0f, 0.0f, 0.0f});
  v.s.Steps(5);
  v.journal.clear();
  v.Ball().SetActive(false);
  v.s.Steps(5);
  EXPECT_EQ(v.journal, (Journal{"Volume:Exit:Ball"}));  // the hidden ball itself hears nothing
}

// Runs `act` on its object's first OnTriggerEnter.
struct ActOnEnter : engine::Behaviour {
  std::function<void(ActOnEnter&, engine::Collider&)> act;
  int entered = 0;
  void OnTriggerEnter(engine::Collider& other) override {
    // The count goes up before the call, so an Enter that follows from the change, as when the
    // ball gains a second collider, does not run it again.
    if (entered++ == 0) act(*this, other);
  }
};

struct ChangeCase {
  const char* name;
  bool on_volume;  // the acting component is on the volume (else on the ball)
  std::function<void(ActOnEnter&, engine::Collider&)> act;
  Journal expected;                    // after 30 steps with the ball inside
  std::size_t objects_in_world_after;  // the volume, the ball's body
};

class ChangeInsideEnter : public ::testing::TestWithParam<ChangeCase> {};

// The acting component comes before the probe on its object, so the probe sees what the change left.
TEST_P(ChangeInsideEnter, BreaksNothing) {
  const ChangeCase& c = GetParam();
  const auto acting = [&c](engine::GameObject& o) { o.AddComponent<ActOnEnter>().act = c.act; };
  Journal journal;
  PhysicsScene s;
  engine::Blueprint volume{.name = "Volume", .components = {VolumeShape(glm::vec3(2.0f))}};
  // Spawned 5 m up, clear of the volume, so that the entry comes only after both objects are
  // complete and have been stepped.
  engine::Blueprint ball{.name = "Ball", .position = {0.0f, 5.0f, 0.0f}, .components = {SphereShape(0.25f)}};
  (c.on_volume ? volume : ball).components.push_back(acting);
  volume.components.push_back(Probe(&journal));
  ball.components.push_back(Body(1.0f, false));
  ball.components.push_back(Probe(&journal));
  s.Spawn(volume);
  // The reference is used only before the 30 steps below, since a case may destroy the ball during
  // them.
  engine::GameObject& b = s.Spawn(ball);
  s.Steps(2);
  b.transform().SetPosition({0.0f, 0.0f, 0.0f});
  s.Steps(30);
  EXPECT_EQ(journal, c.expected);
  EXPECT_EQ(s.world.bodyCount(), c.objects_in_world_after);
}

// Expected where the change ends the overlap without an Exit: both sides are still told of the
// entry that set it off, even if the first to hear it destroyed or hid one of them.
const Journal kBothEnter{"Volume:Enter:Ball", "Ball:Enter:Volume"};

INSTANTIATE_TEST_SUITE_P(
    Trigger, ChangeInsideEnter,
    ::testing::Values(
        ChangeCase{"VolumeDestroysItsObject", true,
                   [](ActOnEnter& self, engine::Collider&) { self.engine().Destroy(self.gameObject()); },
                   kBothEnter, 1},
        ChangeCase{"VolumeDisablesItsCollider", true,
                   [](ActOnEnter& self, engine::Collider&) {
                     self.GetComponent<physics::BoxCollider>()->SetEnabled(false);
                   },
                   kBothEnter, 1},
        ChangeCase{"VolumeHidesItsObject", true,
                   [](ActOnEnter& self, engine::Collider&) { self.gameObject().SetActive(false); },
                   kBothEnter, 1},
        ChangeCase{
            "VolumeDestroysTheBall", true,
            [](ActOnEnter& self, engine::Collider& other) { self.engine().Destroy(other.gameObject()); },
            kBothEnter, 1},
        ChangeCase{"VolumeSpawnsASecondVolumeOnTheBall", true,
                   [](ActOnEnter& self, engine::Collider&) {
                     // The new volume appears around the ball. It carries no probe, so only the
                     // ball writes a line for it, and the first volume stays silent because
                     // volumes do not sense each other.
                     self.engine().Spawn({.name = "Second", .components = {VolumeShape(glm::vec3(2.0f))}});
                   },
                   Journal{"Volume:Enter:Ball", "Ball:Enter:Volume", "Ball:Enter:Second"}, 3},
        ChangeCase{"BallDestroysItself", false,
                   [](ActOnEnter& self, engine::Collider&) { self.engine().Destroy(self.gameObject()); },
                   kBothEnter, 1},
        // A pickup hides itself from its first part: the parts after it still hear of the entry.
        ChangeCase{"BallHidesItself", false,
                   [](ActOnEnter& self, engine::Collider&) { self.gameObject().SetActive(false); },
                   Journal{"Volume:Enter:Ball", "Ball:Enter:Volume", "Volume:Exit:Ball"}, 1},
        ChangeCase{"VolumeHidesItselfAndDestroysItsProbe", true,
                   [](ActOnEnter& self, engine::Collider&) {
                     // Both changes come before the probe has heard of the entry, yet its line is
                     // expected: neither hiding nor destroying may cut short the event already
                     // under way.
                     self.gameObject().SetActive(false);
                     self.engine().Destroy(*self.GetComponent<ContactProbe>());
                   },
                   kBothEnter, 1},
        ChangeCase{"BallDisablesTheVolume", false,
                   [](ActOnEnter&, engine::Collider& other) { other.SetEnabled(false); }, kBothEnter, 1},
        ChangeCase{
            "BallAddsAColliderToItself", false,
            [](ActOnEnter& self, engine::Collider&) {
              // The new sphere brings a second Enter pair. By then the count is 1, so no third
              // collider is added. Bodies are counted per object and not per collider, so the
              // world still holds 2.
              self.gameObject().AddComponent<physics::SphereCollider>().radius = 0.1f;
            },
            // the new collider is inside too: its own overlap
            Journal{"Volume:Enter:Ball", "Ball:Enter:Volume", "Volume:Enter:Ball", "Ball:Enter:Volume"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
