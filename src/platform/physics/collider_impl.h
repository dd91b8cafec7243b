#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/ref.h"
#include "platform/physics/colliders.h"

namespace physics {

// One object's local placement, as a collider's shape was last put by it.
struct PlacementLink {
  const engine::GameObject* object = nullptr;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  bool operator==(const PlacementLink&) const = default;
};

// What the world keeps of a collider while the collider is in it.
struct Collider::Impl {
  PhysicsWorld* world = nullptr;  // the world it is in, or nullptr
  // The component's fields as the world read them when it joined: a change makes it join anew.
  glm::vec4 dimensions{0.0f};
  glm::vec3 center{0.0f};
  bool trigger = false;
  Filter requested;
  Filter filter;  // as used, after the defaults
  std::unique_ptr<btCollisionShape> shape;
  glm::vec3 scale{1.0f};  // the world scale `shape` was made for
  // Its own collision object (static geometry or a trigger volume), or nullptr while it shapes a body.
  std::unique_ptr<btCollisionObject> object;
  glm::vec3 position{0.0f};  // where `object` was last put
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The local placement of its object and of every ancestor when `object` was last put: while none of them
  // changes, the shape has not moved and the step need not place it again.
  std::vector<PlacementLink> placedBy;
  Rigidbody* body = nullptr;  // the body it is a part of
  // A trigger volume: the colliders inside it after the last step, by instance id (creation order).
  std::map<std::uint64_t, engine::Ref<Collider>> inside;
};

}  // namespace physics
