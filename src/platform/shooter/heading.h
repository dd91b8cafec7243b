#pragma once

#include <cmath>

#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

namespace shooter {

// The heading of a direction in degrees: 0 along +z, positive turning right (towards +x).
inline float HeadingOf(const glm::vec3& direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

// How far a direction points above the horizon, in degrees.
inline float ElevationOf(const glm::vec3& direction) {
  return glm::degrees(std::atan2(direction.y, std::hypot(direction.x, direction.z)));
}

// The signed turn from one heading to another, in (-180, 180].
inline float TurnBetween(float from_degrees, float to_degrees) {
  float d = std::fmod(to_degrees - from_degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace shooter
