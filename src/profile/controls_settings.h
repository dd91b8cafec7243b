#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/input.h"
#include "platform/shooter/player_input.h"

namespace engine {
class Log;
}
namespace store {
class ProfileStore;
}

// The actions a PC player binds to keys, in the order the controls screen lists them.
enum class ControlAction { MoveForward, MoveBack, MoveLeft, MoveRight, Jump, Reload, Grenade, Sprint };
inline constexpr std::size_t kControlActionCount = 8;

// The action as code and the console name it ("moveForward", "jump") and as the player reads it ("Move
// Forward", "Jump").
std::string_view ControlActionName(ControlAction action);
std::string_view ControlActionLabel(ControlAction action);
// The key as the player reads it: "W", "Space", "Shift", "F1".
std::string KeyLabel(engine::Key key);

// A number the player sets with a slider: its range, the step it moves in and its default.
struct SettingRange {
  float min;
  float max;
  float step;
  float defaultValue;

  bool Contains(float value) const { return value >= min && value <= max; }
  // The value of a slider position (0..1), on a step.
  float FromSlider(float position) const;
  // The slider position (0..1) that shows `value`.
  float ToSlider(float value) const;
};

// Degrees of turn per raw mouse unit: fine enough for high-resolution mice, fast enough for slow ones.
inline constexpr SettingRange kMouseSensitivityRange{0.01f, 1.0f, 0.01f, 0.12f};
// The vertical field of view of the player's camera, in degrees.
inline constexpr SettingRange kFieldOfViewRange{60.0f, 110.0f, 1.0f, 75.0f};

// Why a binding was refused, as the player reads it; bound when empty.
struct BindResult {
  bool bound = false;
  std::string reason;
};

// The PC player's settings: the mouse, the field of view, the key bindings and the window's display. Kept in
// the profile under the keys of ProfileLiterals; the mission fills the player's input and camera from them.
struct ControlsSettings {
  float mouseSensitivity = kMouseSensitivityRange.defaultValue;
  bool invertY = false;
  float fieldOfView = kFieldOfViewRange.defaultValue;
  // By ControlAction. Keys are kept by their place on the keyboard (the window maps physical positions).
  std::array<engine::Key, kControlActionCount> bindings = DefaultBindings();
  bool fullScreen = false;
  bool vsync = true;

  static constexpr std::array<engine::Key, kControlActionCount> DefaultBindings() {
    using engine::Key;
    return {Key::W, Key::S, Key::A, Key::D, Key::Space, Key::R, Key::G, Key::LeftShift};
  }

  // The stored settings; a value that is missing reads as its default, and one that is out of its range,
  // of the wrong type or not a bindable key name reads as its default with a line in `log`. Bindings that
  // would share a key all return to their defaults.
  static ControlsSettings Load(const store::ProfileStore& profile, engine::Log& log);
  void Save(store::ProfileStore& profile) const;

  engine::Key binding(ControlAction action) const { return bindings[static_cast<std::size_t>(action)]; }
  // Binds `key` to `action`. Refused when another action already has the key (two actions never share one)
  // or the key is kept for something else (the back key, full screen, the weapon slots).
  BindResult Bind(ControlAction action, engine::Key key);
  // The action bound to `key`, if any.
  std::optional<ControlAction> ActionOn(engine::Key key) const;

  // The mouse and keys of the player object.
  shooter::ControlSettings ToControlSettings() const;

  friend bool operator==(const ControlsSettings&, const ControlsSettings&) = default;
};

// Why `key` can never be bound (it does something of its own in every screen), nullopt when it can.
std::optional<std::string> ReservedKeyReason(engine::Key key);
