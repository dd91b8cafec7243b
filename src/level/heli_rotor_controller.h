#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"

// A spinning part of the flown body (a rotor, a canopy's vanes): it turns about one of its local axes at
// its rotor speed, keeping its other angles as they were when it started.
class HeliRotorController : public engine::Behaviour {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  static constexpr float kMaxRotarSpeed = 3000.0f;

  Axis RotateAxis = Axis::Y;
  // Degrees per second.
  float _rotarSpeed = 0;
  float rotateDegree = 0;
  glm::vec3 OriginalRotate{0.0f};

  float RotarSpeed() const { return _rotarSpeed; }
  // Clamped to 0 .. 3000 (a value that is not a number stops it).
  void SetRotarSpeed(float degrees_per_second);

  void Start() override;
  void Update() override;
};
