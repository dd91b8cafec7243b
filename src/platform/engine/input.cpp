#include "platform/engine/input.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<Key, std::string_view>, 66> kKeyNames{{
    {Key::Escape, "escape"},
    {Key::Enter, "enter"},
    {Key::Space, "space"},
    {Key::Tab, "tab"},
    {Key::Backspace, "backspace"},
    {Key::Up, "up"},
    {Key::Down, "down"},
    {Key::Left, "left"},
    {Key::Right, "right"},
    {Key::F1, "f1"},
    {Key::F2, "f2"},
    {Key::F3, "f3"},
    {Key::F11, "f11"},
    {Key::A, "a"},
    {Key::B, "b"},
    {Key::C, "c"},
    {Key::D, "d"},
    {Key::E, "e"},
    {Key::F, "f"},
    {Key::G, "g"},
    {Key::H, "h"},
    {Key::I, "i"},
    {Key::J, "j"},
    {Key::K, "k"},
    {Key::L, "l"},
    {Key::M, "m"},
    {Key::N, "n"},
    {Key::O, "o"},
    {Key::P, "p"},
    {Key::Q, "q"},
    {Key::R, "r"},
    {Key::S, "s"},
    {Key::T, "t"},
    {Key::U, "u"},
    {Key::V, "v"},
    {Key::W, "w"},
    {Key::X, "x"},
    {Key::Y, "y"},
    {Key::Z, "z"},
    {Key::Num0, "0"},
    {Key::Num1, "1"},
    {Key::Num2, "2"},
    {Key::Num3, "3"},
    {Key::Num4, "4"},
    {Key::Num5, "5"},
    {Key::Num6, "6"},
    {Key::Num7, "7"},
    {Key::Num8, "8"},
    {Key::Num9, "9"},
    {Key::LeftShift, "shift"},
    {Key::LeftControl, "ctrl"},
    {Key::PadA, "pad_a"},
    {Key::PadB, "pad_b"},
    {Key::PadX, "pad_x"},
    {Key::PadY, "pad_y"},
    {Key::PadLeftShoulder, "pad_lb"},
    {Key::PadRightShoulder, "pad_rb"},
    {Key::PadLeftTrigger, "pad_lt"},
    {Key::PadRightTrigger, "pad_rt"},
    {Key::PadStart, "pad_start"},
    {Key::PadBack, "pad_back"},
    {Key::PadUp, "pad_up"},
    {Key::PadDown, "pad_down"},
    {Key::PadLeft, "pad_left"},
    {Key::PadRight, "pad_right"},
    {Key::Escape, "back"},
}};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  for (const auto& [key, key_name] : kKeyNames)
    if (key_name == name) return key;
  return std::nullopt;
}

// The first match wins, so Escape, listed as both "escape" and "back", comes out as "escape",
// while KeyFromName accepts either.
std::string_view KeyName(Key key) {
  for (const auto& [k, key_name] : kKeyNames)
    if (k == key) return key_name;
  return "?";
}

void Input::QueueKeyDown(Key key) {
  queued_.keys.emplace_back(key, true);
}
void Input::QueueKeyUp(Key key) {
  queued_.keys.emplace_back(key, false);
}
void Input::QueuePointer(glm::vec2 canvas_position) {
  queued_.pointer = canvas_position;
}

void Input::QueuePointerButton(int button, bool down) {
  if (button < 0 || button >= 3) return;
  queued_.buttons[button] = down;
  if (down) queued_.presses[button] = true;
}

void Input::QueuePointerMotion(glm::vec2 delta) {
  queued_.motion += delta;
}
void Input::QueueWheel(float notches) {
  queued_.wheel += notches;
}

void Input::QueueSticks(glm::vec2 move, glm::vec2 look) {
  queued_.moveStick = move;
  queued_.lookStick = look;
}

void Input::Sample() {
  move_stick_ = queued_.moveStick;
  look_stick_ = queued_.lookStick;
  pointer_delta_ = queued_.motion;
  queued_.motion = {0, 0};
  wheel_ = queued_.wheel;
  queued_.wheel = 0;
  down_this_frame_.clear();
  up_this_frame_.clear();
  for (const auto& [key, down] : queued_.keys) {
    if (down) {
      down_this_frame_.insert(key);
      held_.insert(key);
    } else {
      up_this_frame_.insert(key);
      held_.erase(key);
    }
  }
  queued_.keys.clear();
  pointer_ = queued_.pointer;
  for (int b = 0; b < 3; ++b) {
    buttons_down_[b] = queued_.presses[b];
    buttons_[b] = queued_.buttons[b] || queued_.presses[b];
    queued_.presses[b] = false;
  }
}

}  // namespace engine
