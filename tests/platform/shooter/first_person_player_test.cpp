/*
 * Runs a first-person player inside a small physics level and checks its hit points, look,
 * walking, jumping, slow motion and screen fade. The Player fixture lays the ground, and Spawn
 * fills the object, player and input pointers that the other helpers use, so a test must spawn
 * before it drives input or reads the camera. Commands go in through a driver on PlayerInput,
 * frames then advance the engine, and results are read from the player or from what the hooks
 * recorded. The parameterised suites derive from the same fixture, so each case starts with a
 * fresh level.
 */
#include "platform/shooter/first_person_player.h"

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/player_input.h"
#include "walk_level.h"

namespace {

using shooter::DamageInfo;
using shooter::FirstPersonPlayer;
using shooter::PlayerCommand;

// Must equal the fixedDeltaTime that WalkLevel sets, or counts of frames would no longer be counts
// of fixed steps.
constexpr double kFrame = 0.02;  // one fixed step a frame

struct RecordingHooks : shooter::PlayerHooks {
  int deaths = 0;
  std::vector<std::tuple<float, float, float>> damages;  // damage, before, after
  bool spare = false;                                    // cancels a death, as a revive offer does
  float heading = 0.0f;

  void OnPlayerDied() override { ++deaths; }
  // Records the hit before deciding, so a spared blow is listed too. With spare set, a hit that
  // leaves 15 points still returns false; one that leaves 0 returns true.
  bool OnPlayerDamaged(float damage, float before, float after) override {
    damages.emplace_back(damage, before, after);
    return spare && after <= 0.0f;
  }
  float StartHeading() override { return heading; }
};

// Hits the player twice with a killing blow inside one fixed step.
struct DoubleKill : engine::Behaviour {
  // Set this before arming: FixedUpdate uses it without a null check.
  shooter::Damageable* target = nullptr;
  bool armed = false;
  void FixedUpdate() override {
    if (!armed) return;
    // Disarming first keeps the pair of blows to a single fixed step.
    armed = false;
    target->ApplyDamage({.amount = 150.0f});
    target->ApplyDamage({.amount = 150.0f});
  }
};

class Player : public ::testing::Test {
 protected:
  Player() { level.AddGround(); }

  // Starts the player 0.05 above the ground, so it still has to land. The hooks are attached
  // before the first frame runs, which is early enough for the start heading to be taken from
  // them.
  FirstPersonPlayer& Spawn(float yaw = 0.0f) {
    object = &level.w.engine.Spawn(shooter::PlayerBlueprint(tuning, {0, 0.05f, 0}, yaw));
    player = object->GetComponent<FirstPersonPlayer>();
    input = object->GetComponent<shooter::PlayerInput>();
    player->SetHooks(&hooks);
    return *player;
  }

  // Spawns the player and lets it land.
  FirstPersonPlayer& SpawnStanding() {
    Spawn();
    // Waits at most 50 frames, one second of game time, and stops at the first grounded one.
    for (int i = 0; i < 50 && !player->grounded(); ++i) Frames(1);
    EXPECT_TRUE(player->grounded());
    return *player;
  }

  void Frames(int count, double seconds = kFrame) { level.w.Frames(count, seconds); }
  // The driver hands out the same command each time it is asked, so a turn given here is applied
  // again on later frames until the driver is cleared or replaced.
  void Drive(PlayerCommand command) {
    input->SetDriver([command] { return command; });
  }
  glm::vec3 CameraForward() const {
    return object->Find(FirstPersonPlayer::kCameraName)->transform().forward();
  }

  shooter_test::WalkLevel level;
  shooter::PlayerSpec tuning;
  RecordingHooks hooks;
  engine::GameObject* object = nullptr;
  FirstPersonPlayer* player = nullptr;
  shooter::PlayerInput* input = nullptr;
};

TEST_F(Player, TwoKillingHitsInOneStepReportOneDeathAndTheBodyStops) {
  SpawnStanding();
  auto& killer = level.w.engine.CreateObject("Killer").AddComponent<DoubleKill>();
  killer.target = player;
  killer.armed = true;
  Frames(1);

  EXPECT_TRUE(player->dead());
  EXPECT_EQ(player->hitPoints(), 0.0f);
  EXPECT_EQ(hooks.deaths, 1);
  ASSERT_EQ(hooks.damages.size(), 1u) << "a hit on a dead player reached the game";
  // The hook sees the full 150 of the blow, not the 100 that were left to lose, while the
  // remaining points stop at 0 instead of -50.
  EXPECT_EQ(hooks.damages[0], std::make_tuple(150.0f, 100.0f, 0.0f));

  const glm::vec3 where = player->position();
  const float yaw = player->yaw();
  Drive({.move = {0, 1}, .yawDegrees = 10.0f, .pitchDegrees = 5.0f, .jump = true});
  Frames(30);
  // Compared exactly, because a dead body may not drift or turn at all during these 30 frames of
  // held input.
  EXPECT_EQ(player->position(), where);
  EXPECT_EQ(player->yaw(), yaw);
  EXPECT_EQ(player->pitch(), 0.0f);
  player->Kill();
  player->ApplyDamage({.amount = 10.0f});
  // Neither Kill nor another hit may report the death a second time.
  EXPECT_EQ(hooks.deaths, 1);
}

TEST_F(Player, TheDamageHookCanCancelADeathUntilItLetsOneThrough) {
  SpawnStanding();
  hooks.spare = true;
  player->ApplyDamage({.amount = 120.0f});
  EXPECT_FALSE(player->dead());
  // A cancelled death leaves the player alive with no hit points, so zero points alone does not
  // mean dead.
  EXPECT_EQ(player->hitPoints(), 0.0f);
  EXPECT_EQ(hooks.deaths, 0);

  player->Heal(40.0f);  // the game revives the player
  EXPECT_EQ(player->hitPoints(), 40.0f);
  hooks.spare = false;
  // 40 - 25 leaves 15, so this hit is survived; the next one takes the points below zero, and with
  // spare off the death goes through.
  player->ApplyDamage({.amount = 25.0f});
  EXPECT_FALSE(player->dead());
  player->ApplyDamage({.amount = 25.0f});
  EXPECT_TRUE(player->dead());
  EXPECT_EQ(hooks.deaths, 1);
  player->Heal(50.0f);
  EXPECT_EQ(player->hitPoints(), 0.0f) << "healed a dead player";
}

TEST_F(Player, AHookThatIsAGoneComponentIsNoLongerCalled) {
  // Both a component and a set of hooks, so its lifetime ends with its game object while the
  // player still has it set.
  struct HookComponent : engine::Behaviour, RecordingHooks {};
  SpawnStanding();
  auto& game = level.w.engine.CreateObject("Game").AddComponent<HookComponent>();
  game.spare = true;  // were it still asked, the death below would be cancelled
  player->SetHooks(game);
  level.w.engine.Destroy(game.gameObject());
  Frames(1);
  player->ApplyDamage({.amount = 500.0f});  // would touch the destroyed component
  EXPECT_TRUE(player->dead());
}

TEST_F(Player, HitPointsFollowTheMaximumTheHealthFactorAndHealing) {
  Spawn();
  EXPECT_EQ(player->maxHitPoints(), tuning.hitPoints);
  EXPECT_EQ(player->hitPoints(), tuning.hitPoints);
  // The factor scales the maximum and the current points together: 100 * 1.5 = 150 for both.
  player->ApplyHealthFactor(1.5f);
  EXPECT_EQ(player->maxHitPoints(), 150.0f);
  EXPECT_EQ(player->hitPoints(), 150.0f);
  player->ApplyDamage({.amount = 75.0f});
  // 75 of 150 is one half, and half of the new 300 is 150.
  player->SetMaxHitPoints(300.0f);  // keeps its share
  EXPECT_EQ(player->hitPoints(), 150.0f);
  // 150 + 1000 is capped at the maximum.
  player->Heal(1000.0f);
  EXPECT_EQ(player->hitPoints(), 300.0f);
  // Zero, negative and NaN arguments must change nothing. NaN needs its own case because each
  // ordered comparison with it is false, so a plain "not above zero" test written as value <= 0
  // would let it through.
  for (const float bad : {0.0f, -1.0f, NAN}) {
    player->SetMaxHitPoints(bad);
    player->ApplyHealthFactor(bad);
    player->ApplyDamage({.amount = bad});
    player->Heal(bad);
  }
  EXPECT_EQ(player->maxHitPoints(), 300.0f);
  EXPECT_EQ(player->hitPoints(), 300.0f);
}

TEST_F(Player, AHitRecordsWhereItCameFromAndWhenAndCriesOut) {
  SpawnStanding();
  player->voice = {.name = "hurt"};
  // A negative time stands for never hit, as game time starts no lower than zero.
  EXPECT_LT(player->lastDamageTime(), 0.0);
  player->ApplyDamage({.amount = 5.0f, .direction = {0, 0, 2}});
  // The direction is stored at unit length: (0, 0, 2) becomes (0, 0, 1).
  EXPECT_EQ(player->lastDamageDirection(), glm::vec3(0, 0, 1));
  EXPECT_EQ(player->lastDamageTime(), level.w.engine.time().time);
  EXPECT_NE(level.w.audio.LastPlayOf("hurt"), nullptr);

  // A blow with no direction of travel comes from its attacker.
  auto& enemy = level.w.engine.CreateObject("Enemy");
  // With the enemy 3 m away on the +x side, the blow travels from it to the player, along -x.
  enemy.transform().localPosition = player->position() + glm::vec3(3, 0, 0);
  player->ApplyDamage({.amount = 5.0f, .attacker = &enemy});
  EXPECT_NEAR(glm::distance(player->lastDamageDirection(), glm::vec3(-1, 0, 0)), 0.0f, 1e-5f);
}

// One commanded turn and the angles, in degrees, that the player should end up with.
struct LookCase {
  float yaw;    // commanded in one frame
  float pitch;  // commanded in one frame
  float expected_yaw;
  float expected_pitch;
};

class Look : public Player, public ::testing::WithParamInterface<LookCase> {};

TEST_P(Look, TurnsTheBodyAndTiltsTheCameraWithinThePitchLimit) {
  const LookCase c = GetParam();
  Spawn();
  Drive({.yawDegrees = c.yaw, .pitchDegrees = c.pitch});
  Frames(1);
  // The driver would otherwise repeat the turn in the second frame, and 90 degrees would become
  // 180.
  input->ClearDriver();
  Frames(1);
  EXPECT_NEAR(player->yaw(), c.expected_yaw, 1e-3f);
  EXPECT_NEAR(player->pitch(), c.expected_pitch, 1e-3f);
  const float y = glm::radians(c.expected_yaw);
  const float p = glm::radians(c.expected_pitch);
  // Yaw 0 looks along +z and yaw 90 along +x, while positive pitch looks up. A yaw of 90 with no
  // pitch gives (1, 0, 0).
  const glm::vec3 expected{std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y)};
  // A dot product of 0.9999 allows an error of about 0.8 degrees.
  EXPECT_GT(glm::dot(CameraForward(), expected), 0.9999f) << "the camera looks elsewhere";
}

INSTANTIATE_TEST_SUITE_P(Player, Look,
                         ::testing::Values(LookCase{90, 0, 90, 0},       // turns right, towards +x
                                           LookCase{-30, 20, -30, 20},   // left and up
                                           LookCase{0, 200, 0, 85},      // held at the top
                                           LookCase{0, -200, 0, -85},    // and at the bottom
                                           LookCase{200, 0, -160, 0}));  // headings wrap

// In move, x is to the right and y is forward, relative to the yaw; direction is the expected
// heading in the world. At yaw 90 the player faces +x, so a step to the right goes along -z.
struct WalkCase {
  float yaw;
  glm::vec2 move;
  bool sprint;
  glm::vec3 direction;
};

class DrivenWalk : public Player, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(DrivenWalk, MovesThePlayerTheWayItFacesAtItsSpeed) {
  const WalkCase c = GetParam();
  SpawnStanding();
  player->SetLook(c.yaw, 0.0f);
  Drive({.move = c.move, .sprint = c.sprint});
  // These frames keep any speeding up out of the measured second.
  Frames(10);
  const glm::vec3 from = player->position();
  Frames(50);  // one second
  const glm::vec3 moved = player->position() - from;
  // Over exactly one second the distance covered equals the speed, so the two can be compared
  // directly.
  EXPECT_NEAR(glm::length(moved), c.sprint ? tuning.sprintSpeed : tuning.walkSpeed, 0.01f);
  EXPECT_GT(glm::dot(glm::normalize(moved), c.direction), 0.9999f);
  EXPECT_TRUE(player->grounded());
}

INSTANTIATE_TEST_SUITE_P(
    Player, DrivenWalk,
    ::testing::Values(WalkCase{0, {0, 1}, false, {0, 0, 1}}, WalkCase{90, {0, 1}, false, {1, 0, 0}},
                      WalkCase{0, {1, 0}, false, {1, 0, 0}}, WalkCase{90, {1, 0}, false, {0, 0, -1}},
                      WalkCase{180, {0, -1}, false, {0, 0, 1}}, WalkCase{0, {0, 1}, true, {0, 0, 1}}));

// A key press arrives once per frame but jumping happens in fixed steps, so the press can be lost
// when a frame has no step or used twice when it has two.
enum class PressFrame { WithoutFixedStep, WithTwoFixedSteps };

class JumpPress : public Player, public ::testing::WithParamInterface<PressFrame> {};

TEST_P(JumpPress, IsKeptForTheNextFixedStepAndJumpsOnce) {
  SpawnStanding();
  const float floor = player->position().y;
  bool pressed = false;
  input->SetDriver([&] {
    PlayerCommand c;
    // exchange returns the old value, so the first command asks for a jump and the later ones do
    // not.
    c.jump = !std::exchange(pressed, true);
    return c;
  });
  int takeoffs = 0;
  if (GetParam() == PressFrame::WithoutFixedStep) {
    level.w.engine.time().timeScale = 0.0;  // no game time passes: no fixed step runs this frame
    Frames(1, 1.0 / 60);
    level.w.engine.time().timeScale = 1.0;
    EXPECT_TRUE(player->grounded());
  } else {
    // 0.04 s of frame time holds two steps of 0.02 s.
    Frames(1, 2 * kFrame);
    // The takeoff may belong to the first of the two steps, with the jumped flag already cleared
    // by the second, so being off the ground counts as well.
    takeoffs += player->motor().jumped || !player->grounded() ? 1 : 0;
  }
  float peak = floor;
  // Three seconds, long enough to come down again. One step per frame means no takeoff goes
  // unseen.
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    takeoffs += player->motor().jumped ? 1 : 0;
    peak = std::max(peak, player->position().y);
  }
  // Zero would mean the press was lost, two that both steps used it.
  EXPECT_EQ(takeoffs, 1);
  EXPECT_GT(peak - floor, 0.9f * tuning.jumpHeight);
  EXPECT_TRUE(player->grounded());
}

INSTANTIATE_TEST_SUITE_P(Player, JumpPress,
                         ::testing::Values(PressFrame::WithoutFixedStep, PressFrame::WithTwoFixedSteps));

TEST_F(Player, StartsFacingTheGamesHeading) {
  // Has to be set before the first frame; it then wins over the yaw of 10 passed to Spawn.
  hooks.heading = 120.0f;
  Spawn(10.0f);
  Frames(1);
  EXPECT_NEAR(player->yaw(), 120.0f, 1e-3f);
  EXPECT_GT(glm::dot(object->transform().forward(),
                     glm::vec3(std::sin(glm::radians(120.0f)), 0, std::cos(glm::radians(120.0f)))),
            0.9999f);
}

TEST_F(Player, TheBodyIsHitByEnemySightButNotByItsOwnShots) {
  SpawnStanding();
  Frames(2);
  // Starts 5 m behind the player at 1 m height, so a 10 m ray along +z runs through the body.
  const glm::vec3 origin = player->position() + glm::vec3(0, 1.0f, -5.0f);
  const auto enemy_ray =
      level.world->Raycast(origin, {0, 0, 1}, 10.0f, physics::DefaultFilter(physics::kEnemy));
  ASSERT_TRUE(enemy_ray.has_value());
  EXPECT_EQ(enemy_ray->gameObject, object);
  EXPECT_FALSE(
      level.world->Raycast(origin, {0, 0, 1}, 10.0f, physics::DefaultFilter(physics::kRay)).has_value());
  EXPECT_TRUE(object->CompareTag("Player"));
  // The player's position is at its feet, so the camera's height above it is the eye height.
  EXPECT_NEAR(object->Find(FirstPersonPlayer::kCameraName)->transform().position().y - player->position().y,
              tuning.eyeHeight, 1e-4f);
}

struct SlowMotionCase {
  bool owned;  // the mission state owns the time scale
};

class BulletTime : public Player, public ::testing::WithParamInterface<SlowMotionCase> {};

TEST_P(BulletTime, SlowsTimeForItsRealDurationThenRestoresTheScale) {
  Spawn();
  std::vector<double> owner_calls;
  if (GetParam().owned) player->timeScaleOwner = [&](double scale) { owner_calls.push_back(scale); };
  Frames(1);
  player->SlowMotion(0.25f, 0.5f);
  // The owner's list must not be empty when this runs; SlowMotion has to call the owner at once.
  const auto scale = [&] { return GetParam().owned ? owner_calls.back() : level.w.engine.time().timeScale; };
  EXPECT_EQ(scale(), 0.25);
  level.w.Wait(0.4);
  EXPECT_EQ(scale(), 0.25);
  EXPECT_TRUE(player->inSlowMotion());
  // 0.6 s have now passed, beyond the 0.5 s asked for. Measured in slowed time at 0.25, the effect
  // would last 2 s.
  level.w.Wait(0.2);
  EXPECT_EQ(scale(), 1.0);
  EXPECT_FALSE(player->inSlowMotion());
  if (GetParam().owned) {
    // One call at the start and one at the end, none in between.
    EXPECT_EQ(owner_calls, (std::vector<double>{0.25, 1.0}));
    EXPECT_EQ(level.w.engine.time().timeScale, 1.0);  // never set behind the owner's back
  }
}

INSTANTIATE_TEST_SUITE_P(Player, BulletTime, ::testing::Values(SlowMotionCase{false}, SlowMotionCase{true}));

TEST_F(Player, BulletTimeEndingDuringAPauseLeavesThePausesScale) {
  Spawn();
  Frames(1);
  player->SlowMotion(0.25f, 0.5f);
  // Replaces the 0.25 while slow motion is still running; its end must not put 1.0 over this
  // value.
  level.w.engine.time().timeScale = 1e-7;  // the mission pauses
  level.w.Wait(1.0);
  EXPECT_FALSE(player->inSlowMotion());
  EXPECT_EQ(level.w.engine.time().timeScale, 1e-7);
}

TEST_F(Player, TheScreenFadesOverRealTimeEvenInBulletTime) {
  Spawn();
  Frames(1);
  level.w.engine.time().timeScale = 0.1;
  player->FadeTo(1.0f, 0.5f);
  level.w.Wait(0.25, kFrame);
  // Half of the 0.5 s has passed. Counted in game time at scale 0.1, the fade would have reached
  // just 0.05.
  EXPECT_NEAR(player->fade(), 0.5f, 0.05f);
  level.w.Wait(0.3, kFrame);
  EXPECT_EQ(player->fade(), 1.0f);
  // A duration of zero takes effect at once, without waiting for a frame.
  player->FadeTo(0.0f, 0.0f);
  EXPECT_EQ(player->fade(), 0.0f);
}

}  // namespace
