#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/rigidbody.h"

namespace physics {

// A body's fields as last handed to Bullet: the world rebuilds the body when they change.
struct BodySettings {
  float mass = 0.0f;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  bool useGravity = false;
  bool isKinematic = false;
  bool freezeRotation = false;
  bool continuousDetection = false;
  double step = 0.0;  // damping depends on the step length
  bool operator==(const BodySettings&) const = default;
};

// What the world keeps of a body while it is in the world.
struct Rigidbody::Impl {
  PhysicsWorld* world = nullptr;  // the world it is in, or nullptr
  std::unique_ptr<btRigidBody> body;
  // The compound (or empty) shape the body owns; a lone part without offset lends its own shape instead.
  std::unique_ptr<btCollisionShape> shape;
  std::vector<Collider*> parts;  // the solid colliders shaping it, by child index
  glm::vec3 scale{1.0f};         // the world scale the parts were made for
  BodySettings applied;
  bool rebuild = false;  // its parts changed where the object could not be read; rebuilt before Bullet runs
  std::optional<glm::vec3> moveTo;
  // The transform as the body last wrote or read it: a different one was moved by the game.
  glm::vec3 syncedPosition{0.0f};
  glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 contactVelocity{0.0f};  // going into the last step, for collision reports
  // Kept while the body is not in a world.
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};
};

}  // namespace physics
