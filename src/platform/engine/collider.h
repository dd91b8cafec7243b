#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"

namespace engine {

class GameObject;

// What physics reports to components: a collider is a shape on an object (the physics library makes the
// concrete shapes). A trigger collider reports overlaps instead of pushing bodies apart.
class Collider : public Behaviour {
 public:
  bool isTrigger = false;
};

// One contact of a collision, as the components of both objects receive it.
struct Collision {
  GameObject* gameObject = nullptr;  // the other object
  Collider* collider = nullptr;      // the other object's collider
  glm::vec3 point{0.0f};             // where they touched, in world space
  glm::vec3 normal{0.0f};            // pointing from the other object towards this one
  glm::vec3 relativeVelocity{0.0f};  // of the other object against this one
};

}  // namespace engine
