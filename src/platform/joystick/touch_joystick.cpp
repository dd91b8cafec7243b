/*
 * Deflect and Centre each set deflection and held flag together.
 */
#include "platform/joystick/touch_joystick.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace joystick {

void TouchJoystick::Deflect(glm::vec2 deflection) {
  // NaN would pass the length test below, so it is replaced first.
  if (!std::isfinite(deflection.x) || !std::isfinite(deflection.y)) deflection = glm::vec2(0.0f);
  const float length = glm::length(deflection);
  deflection_ = length > 1.0f ? deflection / length : deflection;
  held = true;
}

void TouchJoystick::Centre() {
  deflection_ = glm::vec2(0.0f);
  held = false;
}

}  // namespace joystick
