#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

namespace desktop_testing {

// A game controller plugged into the machine, as SDL's virtual joystick: its axes and buttons are those of
// SDL's game controller, in that order.
struct VirtualPad {
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    device = SDL_JoystickAttachVirtualEx(&desc);
    if (device >= 0) joystick = SDL_JoystickOpen(device);
    EXPECT_TRUE(joystick) << SDL_GetError();
  }
  ~VirtualPad() { Unplug(); }
  void Unplug() {
    if (!joystick) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
  }

  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

// The window delivers a pad's events whether or not the test display gives it the keyboard focus.
struct PadEvents {
  PadEvents() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
  ~PadEvents() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr); }
};

}  // namespace desktop_testing
