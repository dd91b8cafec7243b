#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/input.h"
#include "platform/engine/ref.h"
#include "platform/joystick/touch_joystick.h"
#include "platform/shooter/player_command.h"

namespace shooter {

// How the keyboard and mouse map to a player's command (a game controller's sticks and buttons have fixed
// roles, FromInput). The game fills it from the player's settings.
struct ControlSettings {
  float mouseSensitivity = 0.12f;  // degrees of turn per unit of raw mouse motion (no acceleration)
  bool invertY = false;
  engine::Key forward = engine::Key::W;
  engine::Key back = engine::Key::S;
  engine::Key left = engine::Key::A;
  engine::Key right = engine::Key::D;
  engine::Key jump = engine::Key::Space;
  engine::Key reload = engine::Key::R;
  engine::Key grenade = engine::Key::G;
  engine::Key sprint = engine::Key::LeftShift;
};

// The command stream of the player object: this frame's PlayerCommand, made once per frame (on first read)
// from the sampled input, or from a driver that plays instead of the human (the console's commands, the
// bot). Everything that acts on the player (movement, look, weapons) reads current(), so every driver goes
// through the same path.
class PlayerInput : public engine::Behaviour {
 public:
  // A game controller's look stick held all the way over turns as this much mouse motion a second would (then
  // times the mouse sensitivity, so the one setting speeds both up): 180 degrees a second at the default.
  static constexpr float kStickLookRate = 1500.0f;
  // Frame time the look stick turns for at most: a hitch does not spin the view.
  static constexpr float kLongestStickFrame = 0.1f;

  ControlSettings settings;
  // The on-screen movement stick, when the scene has one: its deflection walks the player as the movement
  // keys do, and while the stick itself is hidden (a level that keeps the player in place) neither walks.
  engine::Ref<joystick::TouchJoystick> moveStick;
  // While set, the driver's command replaces the keyboard and mouse; it is asked once per frame.
  void SetDriver(std::function<PlayerCommand()> driver) { driver_ = std::move(driver); }
  void ClearDriver() { driver_ = nullptr; }
  bool driven() const { return static_cast<bool>(driver_); }
  // A one-frame press of an on-screen control (fire, reload, grenade, weapon, jump), merged into the next
  // command whoever drives the player.
  void Pulse(const PlayerCommand& press);

  // This frame's command (the same value for every reader in a frame). While the component is disabled
  // (a paused mission, a cutscene), an empty command.
  const PlayerCommand& current();

  // While the player's input is live the game wants the mouse for looking around; the mission disables it
  // (a pause, a dialog, a cutscene) and the pointer comes back.
  void OnEnable() override;
  void OnDisable() override;

 private:
  PlayerCommand FromInput(const engine::Input& input) const;
  std::function<PlayerCommand()> driver_;
  PlayerCommand command_;
  PlayerCommand pulse_;
  bool pulsed_ = false;
  std::uint64_t frame_ = 0;
};

}  // namespace shooter
