#pragma once

#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/collider.h"
#include "platform/physics/collision_groups.h"

class btCollisionShape;
class btCollisionObject;

namespace physics {

class PhysicsWorld;
class Rigidbody;

// A shape on an object. Without a Rigidbody on the same object it is static level geometry (moved only by
// moving its transform: the world follows the transform before each step). With isTrigger it reports
// OnTriggerEnter once per overlap (and OnTriggerExit, through TriggerListener) instead of pushing.
// Sizes are in the object's local units and follow its transform's scale (the length of each axis of the
// object's world matrix); the world remakes the shape when a size, the centre, isTrigger, the filter or that
// scale changes.
// The solid colliders of a Rigidbody's object shape its body (several become one compound shape); trigger
// volumes and planes stay apart from the body and follow the object's transform.
class Collider : public engine::Collider {
 public:
  Collider();  // out of line, with the destructor, where Impl is complete
  ~Collider() override;
  glm::vec3 center{0.0f};  // local offset of the shape
  // Which group the shape is in and which groups it meets. Left at the static default, a trigger volume takes
  // DefaultFilter(kTrigger) and the shape of a body DefaultFilter(kDynamic). A body with several colliders
  // uses its first solid collider's filter.
  Filter filter = DefaultFilter(kStatic);

  Rigidbody* attachedRigidbody() const;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& world_scale) const = 0;
  // The sizes MakeShape reads, so that the world can tell when one changes.
  virtual glm::vec4 dimensions() const { return glm::vec4(0.0f); }

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // full extents
 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& world_scale) const override;
  glm::vec4 dimensions() const override { return glm::vec4(size, 0.0f); }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& world_scale) const override;
  glm::vec4 dimensions() const override { return glm::vec4(radius, 0.0f, 0.0f, 0.0f); }
};

// Upright along the local y axis; height is the full height including both caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& world_scale) const override;
  glm::vec4 dimensions() const override { return glm::vec4(radius, height, 0.0f, 0.0f); }
};

class CylinderCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& world_scale) const override;
  glm::vec4 dimensions() const override { return glm::vec4(radius, height, 0.0f, 0.0f); }
};

// An endless plane through the object's position, facing its local up (ground at y = 0 by default).
class PlaneCollider : public Collider {
 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& world_scale) const override;
};

// A component of an object whose trigger collider is entered or left; optional (OnTriggerEnter reaches
// every component through engine::Component).
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerExit(engine::Collider& other) = 0;
};

}  // namespace physics
