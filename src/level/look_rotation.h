#pragma once

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// The rotation that looks along `direction` (local +z) with local +y as near world up as it can be;
// nullopt for a direction of no length or one straight up or down, along which no heading is defined.
inline std::optional<glm::quat> LookRotation(const glm::vec3& direction) {
  constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
  const float length = glm::length(direction);
  if (!(length > 1e-6f)) return std::nullopt;
  const glm::vec3 forward = direction / length;
  if (glm::length(glm::cross(kUp, forward)) < 1e-6f) return std::nullopt;
  // Left-handed in glm's terms: the rotation's +z is the direction, as this world's objects look along +z.
  return glm::quatLookAtLH(forward, kUp);
}
