#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/component.h"

namespace joystick {

// An on-screen stick: the player's thumb (a drag in the window, the console's `stick`) deflects it from its
// centre. The deflection never leaves the unit circle, so each axis reads -1 .. 1 (right and up positive).
// The held flag is the stick's "in use" light: the thumb sets it, and content may set it too (the landing's
// direction buttons light the lift stick).
class TouchJoystick : public engine::Behaviour {
 public:
  bool held = false;

  float Horizontal() const { return deflection_.x; }
  float Vertical() const { return deflection_.y; }
  glm::vec2 Direction() const { return deflection_; }

  // The thumb moves the stick to `deflection` (clamped into the unit circle; a value that is not a number
  // counts as the centre) and holds it there.
  void Deflect(glm::vec2 deflection);
  // The thumb lets go: the stick springs back to its centre.
  void Centre();
  // A stick that is hidden has no thumb on it.
  void OnDisable() override { Centre(); }

 private:
  glm::vec2 deflection_{0.0f};
};

}  // namespace joystick
