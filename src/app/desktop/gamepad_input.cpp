/*
 * Turns SDL controller events into pad key changes and keeps the stick positions of each open pad.
 * Handle finds the pad by instance id; buttons and triggers go through Press, which merges the
 * pads into one set of keys, while stick motion is only stored and is read later through Furthest.
 * Pads enter the map on the added event and leave it through Close, which first releases what they
 * held.
 */
#include "app/desktop/gamepad_input.h"

#include <algorithm>

#include <SDL.h>
#include <glm/geometric.hpp>

namespace app::desktop {
namespace {

float Travel(Sint16 axis) {
  // Sint16 reaches -32768, which would come out just below -1 without the clamp.
  return std::clamp(static_cast<float>(axis) / 32767.0f, -1.0f, 1.0f);
}

glm::vec2 Longer(glm::vec2 a, glm::vec2 b) {
  return glm::length(b) > glm::length(a) ? b : a;
}

}  // namespace

glm::vec2 StickDeflection(float raw_x, float raw_y) {
  const glm::vec2 v{raw_x, -raw_y};
  const float length = glm::length(v);
  if (length <= kStickDeadZone) return {0, 0};
  // Scaling the length rather than each axis keeps the direction: 0.6 of raw travel gives (0.6 -
  // 0.2) / 0.8 = 0.5. A corner reading of (1, 1) is 1.41 long and is held to 1. The return above
  // also keeps a zero length out of the division below.
  const float scaled = std::min(1.0f, (length - kStickDeadZone) / (1 - kStickDeadZone));
  return v * (scaled / length);
}

bool TriggerPulled(bool was, float travel) {
  // Between the marks the state stays as it was: at 0.4 a pulled trigger is still pulled and a
  // released one still released.
  return was ? travel >= kTriggerLetGo : travel >= kTriggerPull;
}

std::optional<engine::Key> PadKey(int sdl_button) {
  using engine::Key;
  switch (sdl_button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y:
      return Key::PadY;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Key::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Key::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::PadBack;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::PadRight;
    default:
      return std::nullopt;
  }
}

// The result is remembered so that the destructor quits the subsystem only if this object started
// it.
GamepadInput::GamepadInput() {
  // Pads attached already come in as plugged in with the first events.
  subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

GamepadInput::~GamepadInput() {
  // The controllers are closed while their subsystem is still running.
  for (auto& [instance, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<PadEvent> GamepadInput::Handle(const SDL_Event& e) {
  std::vector<PadEvent> out;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here, and an instance id in every other controller event.
      SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
      if (!controller) break;
      const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (pads_.contains(instance)) {
        // SDL counts opens of the same device, so this gives back only the extra one and the
        // stored controller stays usable.
        SDL_GameControllerClose(controller);  // told twice (attached at start-up): it is open already
        break;
      }
      pads_[instance].controller = controller;
      out.push_back({PadEvent::Kind::Added});
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pads_.contains(e.cdevice.which)) {
        // Close comes first, so the key releases precede Removed in the list.
        Close(e.cdevice.which, out);
        out.push_back({PadEvent::Kind::Removed});
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto pad = pads_.find(e.cbutton.which);
      const auto key = PadKey(e.cbutton.button);
      // Buttons of a pad that was not opened, or without a game key, produce nothing.
      if (pad != pads_.end() && key) Press(pad->second, *key, e.type == SDL_CONTROLLERBUTTONDOWN, out);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto found = pads_.find(e.caxis.which);
      if (found == pads_.end()) break;
      Pad& pad = found->second;
      const float travel = Travel(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          pad.left_raw.x = travel;
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          pad.left_raw.y = travel;
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          pad.right_raw.x = travel;
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          pad.right_raw.y = travel;
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
          const engine::Key key = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                      ? engine::Key::PadLeftTrigger
                                      : engine::Key::PadRightTrigger;
          // The held set doubles as the trigger's previous state, so a stream of axis events
          // yields a key event only when a mark is crossed.
          const bool was = pad.held.contains(key);
          if (const bool pulled = TriggerPulled(was, travel); pulled != was) Press(pad, key, pulled, out);
          break;
        }
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  return out;
}

void GamepadInput::Press(Pad& pad, engine::Key key, bool down, std::vector<PadEvent>& out) {
  const auto held_elsewhere = [&] {
    return std::any_of(pads_.begin(), pads_.end(),
                       [&](const auto& p) { return &p.second != &pad && p.second.held.contains(key); });
  };
  // insert and erase report whether this pad's state changed, so a repeated down or up is dropped.
  const bool changed = down ? pad.held.insert(key).second : pad.held.erase(key) > 0;
  // With A held on one pad, pressing A on a second reports nothing, nor does the first release;
  // only the last pad to let go sends the key up.
  if (changed && !held_elsewhere()) out.push_back({PadEvent::Kind::Key, key, down});
}

void GamepadInput::Close(int instance, std::vector<PadEvent>& out) {
  Pad& pad = pads_.at(instance);
  // What the pad held is let go with it.
  const std::set<engine::Key> held = pad.held;
  // Walks a copy because Press erases from pad.held.
  for (engine::Key key : held) Press(pad, key, false, out);
  SDL_GameControllerClose(pad.controller);
  // Last, since `pad` refers into the map.
  pads_.erase(instance);
}

glm::vec2 GamepadInput::Furthest(glm::vec2 Pad::*raw) const {
  glm::vec2 v{0, 0};
  // The dead zone is applied per pad before comparing, so a worn stick at rest cannot outweigh one
  // in use. Without pads the result is zero.
  for (const auto& [instance, pad] : pads_) v = Longer(v, StickDeflection((pad.*raw).x, (pad.*raw).y));
  return v;
}

}  // namespace app::desktop
