#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class Key {
  Escape,  // the device back key
  Enter,
  Space,
  Tab,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  F1,
  F2,
  F3,
  F11,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  LeftShift,
  LeftControl,
  // A game controller's buttons (any attached pad), its D-pad, and its triggers pulled past half way.
  PadA,
  PadB,
  PadX,
  PadY,
  PadLeftShoulder,
  PadRightShoulder,
  PadLeftTrigger,
  PadRightTrigger,
  PadStart,
  PadBack,
  PadUp,
  PadDown,
  PadLeft,
  PadRight,
};

// A game controller's button, D-pad direction or trigger.
constexpr bool IsPadKey(Key key) {
  return key >= Key::PadA && key <= Key::PadRight;
}

// "escape", "space", "f3", "a", "0" ... ; nullopt for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// Everything the frontend queued between two frames: the whole input one frame samples. A recording keeps it
// per frame and a replay hands it back, so the game sees the same input again.
struct InputFrame {
  std::vector<std::pair<Key, bool>> keys;  // presses (true) and releases in the order they came
  glm::vec2 pointer{0, 0};                 // where the pointer is on the canvas
  std::array<bool, 3> buttons{};           // held at the end of the frame
  std::array<bool, 3> presses{};           // pressed at some point (a click shorter than a frame counts)
  glm::vec2 motion{0, 0};                  // raw relative motion, summed
  float wheel = 0;
  // A game controller's sticks, dead zone applied (x right, y up, length at most 1): the latest position,
  // which stays until the pad reports another.
  glm::vec2 moveStick{0, 0};
  glm::vec2 lookStick{0, 0};

  bool operator==(const InputFrame&) const = default;
};

// Keys and pointer as sampled for the current frame. Frontends queue what happened between frames; the frame
// loop samples it once (step 3), so every reader in a frame sees the same input.
class Input {
 public:
  // Frontend side: events since the last frame.
  void QueueKeyDown(Key key);
  void QueueKeyUp(Key key);
  void QueuePointer(glm::vec2 canvas_position);
  void QueuePointerButton(int button, bool down);
  // Relative motion of the mouse since the last event, in raw device units (pixels of mouse travel, before
  // any acceleration). Motion queued between two frames adds up.
  void QueuePointerMotion(glm::vec2 delta);
  // Wheel notches since the last frame (positive: away from the player).
  void QueueWheel(float notches);
  // A game controller's sticks as they are now (x right, y up, length at most 1).
  void QueueSticks(glm::vec2 move, glm::vec2 look);

  // What is queued for the next frame so far; replacing it drops what was queued.
  const InputFrame& queued() const { return queued_; }
  void ReplaceQueued(InputFrame frame) { queued_ = std::move(frame); }

  // Frame loop side.
  void Sample();

  // Game side.
  bool GetKeyDown(Key key) const { return down_this_frame_.contains(key); }
  bool GetKeyUp(Key key) const { return up_this_frame_.contains(key); }
  bool GetKey(Key key) const { return held_.contains(key); }
  // Every key pressed this frame (a screen that waits for any key).
  const std::set<Key>& keysDownThisFrame() const { return down_this_frame_; }
  glm::vec2 pointerPosition() const { return pointer_; }
  bool GetPointerButton(int button) const { return button >= 0 && button < 3 && buttons_[button]; }
  bool GetPointerButtonDown(int button) const { return button >= 0 && button < 3 && buttons_down_[button]; }
  // The mouse's relative motion during the last frame (x right, y down), and the wheel.
  glm::vec2 pointerDelta() const { return pointer_delta_; }
  float wheel() const { return wheel_; }
  // A game controller's left (movement) and right (look) sticks this frame; zero without a pad.
  glm::vec2 moveStick() const { return move_stick_; }
  glm::vec2 lookStick() const { return look_stick_; }

  // The game asks for the pointer to be captured (hidden, held in the window, reporting only motion) while
  // it is looking around in a mission; the window captures it only while it also has focus and nothing
  // (a dialog, a pause) wants the pointer back.
  void SetPointerCaptureWanted(bool wanted) { capture_wanted_ = wanted; }
  bool pointerCaptureWanted() const { return capture_wanted_; }

 private:
  InputFrame queued_;
  std::set<Key> down_this_frame_, up_this_frame_, held_;
  glm::vec2 pointer_{0, 0};
  bool buttons_[3] = {false, false, false};
  bool buttons_down_[3] = {false, false, false};
  glm::vec2 pointer_delta_{0, 0};
  float wheel_ = 0;
  glm::vec2 move_stick_{0, 0};
  glm::vec2 look_stick_{0, 0};
  bool capture_wanted_ = false;
};

}  // namespace engine
