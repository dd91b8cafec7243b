/*
 * Adds speed times frame time to one angle and writes it over the starting angles.
 */
#include "level/heli_rotor_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

void HeliRotorController::SetRotarSpeed(float degrees_per_second) {
  _rotarSpeed = std::isnan(degrees_per_second) ? 0.0f : std::clamp(degrees_per_second, 0.0f, kMaxRotarSpeed);
}

void HeliRotorController::Start() {
  OriginalRotate = transform().localEulerAngles();
}

void HeliRotorController::Update() {
  // The remainder keeps the angle below 360, so precision does not fade over a long flight: 350
  // plus 20 becomes 10.
  rotateDegree =
      std::fmod(rotateDegree + _rotarSpeed * static_cast<float>(engine().time().deltaTime), 360.0f);
  glm::vec3 angles = OriginalRotate;
  angles[static_cast<int>(RotateAxis)] = rotateDegree;
  transform().SetLocalEulerAngles(angles);
}
