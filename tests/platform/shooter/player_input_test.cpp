/*
 * Feeds raw sticks and keys into the engine and checks the player command made from them. Each
 * test queues input, steps one frame and reads the command of that frame, so input must be queued
 * before the step. Two tables cover the analogue sticks and the pad's buttons, and a last test
 * covers a stick's position between events.
 */
#include "platform/shooter/player_input.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

using engine::Key;
using shooter::PlayerCommand;
using shooter::PlayerInput;

struct PlayerInputWorld {
  // Initialising `input` uses `w`, so `w` must stay declared before it: members are initialised in
  // the order of their declaration.
  PlayerInputWorld() : input(w.engine.CreateObject("Player").AddComponent<PlayerInput>()) {}
  // One frame of `seconds` with what `queue` put in, and the command it makes.
  PlayerCommand Frame(const std::function<void(engine::Input&)>& queue, double seconds = 0.05) {
    queue(w.engine.input());
    w.Frames(1, seconds);
    return input.current();
  }

  testing_support::TestWorld w;
  PlayerInput& input;
};

// Fields left out of a case keep these defaults, which are the 0.12 sensitivity and 0.05 s frame
// that give 9 degrees at full deflection.
struct StickCase {
  std::string name;
  glm::vec2 move_stick{0, 0}, look_stick{0, 0};
  bool forward_key = false;
  float sensitivity = 0.12f;
  bool invert = false;
  double seconds = 0.05;
  glm::vec2 move{0, 0};
  float yaw = 0, pitch = 0;
};

class PadSticks : public ::testing::TestWithParam<StickCase> {};

// Look cases scale with deflection, sensitivity and frame time, up to a limit: full deflection
// gives 18 degrees for 0.1 s and also for 0.5 s, where plain scaling would give 90.
TEST_P(PadSticks, MoveAndLookAsTheMouseSettingsSay) {
  const StickCase& c = GetParam();
  PlayerInputWorld p;
  p.input.settings.mouseSensitivity = c.sensitivity;
  p.input.settings.invertY = c.invert;
  const PlayerCommand command = p.Frame(
      [&](engine::Input& in) {
        in.QueueSticks(c.move_stick, c.look_stick);
        // With the stick at (1, 0) the key adds (0, 1); the sum has length 1.414 and must come
        // back to length 1, about 0.7071 on each axis.
        if (c.forward_key) in.QueueKeyDown(Key::W);
      },
      c.seconds);
  EXPECT_NEAR(command.move.x, c.move.x, 1e-4f);
  EXPECT_NEAR(command.move.y, c.move.y, 1e-4f);
  EXPECT_NEAR(command.yawDegrees, c.yaw, 1e-3f);
  // Inverting flips the sign of the pitch: half deflection gives 4.5 degrees, or -4.5 when
  // inverted.
  EXPECT_NEAR(command.pitchDegrees, c.pitch, 1e-3f);
}

// A full look deflection is 1500 units of mouse motion a second: 0.05 s at 0.12 degrees a unit is 9 degrees.
INSTANTIATE_TEST_SUITE_P(
    PlayerInput, PadSticks,
    ::testing::Values(
        StickCase{.name = "walks", .move_stick = {0.6f, 0.8f}, .move = {0.6f, 0.8f}},
        StickCase{.name = "walks_with_keys_no_faster",
                  .move_stick = {1, 0},
                  .forward_key = true,
                  .move = {0.70711f, 0.70711f}},
        StickCase{.name = "turns_right", .look_stick = {1, 0}, .yaw = 9, .pitch = 0},
        StickCase{.name = "looks_up_half_way", .look_stick = {0, 0.5f}, .yaw = 0, .pitch = 4.5f},
        StickCase{.name = "inverted", .look_stick = {0, 0.5f}, .invert = true, .pitch = -4.5f},
        StickCase{.name = "sensitivity", .look_stick = {-1, 0}, .sensitivity = 0.24f, .yaw = -18},
        StickCase{.name = "twice_the_time", .look_stick = {1, 0}, .seconds = 0.1, .yaw = 18},
        StickCase{.name = "hitch_turns_no_further", .look_stick = {1, 0}, .seconds = 0.5, .yaw = 18}),
    [](const auto& info) { return info.param.name; });

struct PadKeyCase {
  Key key;
  std::string name;
  // Turns the command into one number so that flags and the weapon step share a table: flags read
  // as 0 or 1, the step as 1, -1 or 0.
  std::function<int(const PlayerCommand&)> read;
  int pressed;  // the frame of the press
  int held;     // the next frame, still held
};

class PadKeys : public ::testing::TestWithParam<PadKeyCase> {};

TEST_P(PadKeys, ActOnThePressOrWhileHeld) {
  const PadKeyCase& c = GetParam();
  PlayerInputWorld p;
  EXPECT_EQ(c.read(p.Frame([&](engine::Input& in) { in.QueueKeyDown(c.key); })), c.pressed);
  // No event is queued, so the key is still down: fire stays at 1, while one-shot actions such as
  // jump must fall back to 0.
  EXPECT_EQ(c.read(p.Frame([](engine::Input&) {})), c.held);
  EXPECT_EQ(c.read(p.Frame([&](engine::Input& in) { in.QueueKeyUp(c.key); })), 0);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerInput, PadKeys,
    ::testing::Values(
        PadKeyCase{Key::PadRightTrigger, "fire", [](const PlayerCommand& c) { return int{c.fire}; }, 1, 1},
        PadKeyCase{Key::PadLeftTrigger, "grenade", [](const PlayerCommand& c) { return int{c.throwGrenade}; },
                   1, 0},
        PadKeyCase{Key::PadA, "jump", [](const PlayerCommand& c) { return int{c.jump}; }, 1, 0},
        PadKeyCase{Key::PadX, "reload", [](const PlayerCommand& c) { return int{c.reload}; }, 1, 0},
        PadKeyCase{Key::PadRightShoulder, "next_weapon", [](const PlayerCommand& c) { return c.cycleWeapon; },
                   1, 0},
        PadKeyCase{Key::PadY, "next_weapon_too", [](const PlayerCommand& c) { return c.cycleWeapon; }, 1, 0},
        PadKeyCase{Key::PadLeftShoulder, "previous_weapon",
                   [](const PlayerCommand& c) { return c.cycleWeapon; }, -1, 0},
        PadKeyCase{Key::PadB, "b_does_nothing_in_play",
                   [](const PlayerCommand& c) {
                     // Folds the actions into one number, which must be 0 when B is pressed and
                     // while it is held.
                     return int{c.fire || c.jump || c.reload || c.throwGrenade} + c.cycleWeapon;
                   },
                   0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(PlayerInput, AStickStaysWhereThePadLastPutItAndIsNotAddedUp) {
  PlayerInputWorld p;
  p.Frame([](engine::Input& in) {
    in.QueueSticks({0.2f, 0}, {});
    in.QueueSticks({0, 0.5f}, {});
  });
  // A frame without stick events must still report the last position, (0, 0.5); adding up the two
  // events would have given x = 0.2.
  const PlayerCommand later = p.Frame([](engine::Input&) {});
  EXPECT_NEAR(later.move.x, 0, 1e-6f);
  EXPECT_NEAR(later.move.y, 0.5f, 1e-6f);
}

}  // namespace
