#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// An object tree described as data: what level tables and runtime spawns (a thrown grenade, a parachuting
// enemy) build from. Engine::Spawn builds the whole tree inactive, attaches every component, then shows it,
// so that each component wakes with its siblings and children already in place.
struct Blueprint {
  std::string name;
  std::string tag = "Untagged";
  glm::vec3 position{0.0f};  // local to the parent
  glm::vec3 euler{0.0f};     // degrees: pitch about x, yaw about y, roll about z
  glm::vec3 scale{1.0f};
  bool active = true;
  // Each adds one component (and may set its fields).
  std::vector<std::function<void(GameObject&)>> components{};
  std::vector<Blueprint> children{};
};

}  // namespace engine
