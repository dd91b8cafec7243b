#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/physics_service.h"
#include "platform/physics/collision_groups.h"

namespace engine {
class Engine;
class GameObject;
class Collider;
}  // namespace engine

namespace physics {

struct RayHit {
  engine::GameObject* gameObject = nullptr;
  engine::Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// A shape swept from one place to another: where it first touches something.
struct SweepHit {
  engine::GameObject* gameObject = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float fraction = 1.0f;  // of the way from `from` to `to` that the shape travelled before touching
};

// The physics world of one scene, on Bullet. A scene that has physics puts this component on one root
// object; it is built fresh with each scene load (a reused Bullet world is not deterministic) and becomes
// the engine's physics service while it lives. Each fixed step of the engine is exactly one Bullet step of
// that length (our own accumulator, never Bullet's interpolation), followed by the trigger and collision
// notifications.
//
// Notifications are gathered during the step and handed out after it, from a copy: a component may create
// and destroy objects, disable colliders or hide objects while it is told. OnTriggerEnter and
// OnCollisionEnter reach every component of both objects (disabled behaviours too, as they may want to
// enable themselves), as long as the object is active and both colliders are still in the world. Trigger
// volumes do not sense each other, nor the shapes of their own object. A collider leaving a volume (moved,
// disabled or hidden) brings TriggerListener::OnTriggerExit to both objects; one destroyed leaves silently. A
// volume that is disabled forgets what was inside it.
class PhysicsWorld : public engine::Component, public engine::PhysicsService {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The physics world of the engine's current scene, or nullptr.
  static PhysicsWorld* Of(const engine::Engine& engine);

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  // Queries see the world as the last step left it, with the shapes that joined since; after moving or
  // resizing something, SyncTransforms() lets the next query see it. A direction may have any length; a
  // zero one hits nothing.
  //
  // The nearest hit along the ray within max_distance, against bodies whose filter meets `filter`
  // (default: the group kRay). `ignore` (and its children) is never hit.
  std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                                Filter filter = DefaultFilter(kRay),
                                const engine::GameObject* ignore = nullptr) const;
  // Every hit along the ray, nearest first.
  std::vector<RayHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                                 Filter filter = DefaultFilter(kRay),
                                 const engine::GameObject* ignore = nullptr) const;
  // An upright capsule (radius, full height, centred on the positions) swept from `from` to `to`; trigger
  // volumes are never hit.
  std::optional<SweepHit> SweepCapsule(float radius, float height, const glm::vec3& from, const glm::vec3& to,
                                       Filter filter, const engine::GameObject* ignore = nullptr) const;
  // Objects with a (non-trigger) collider overlapping the sphere.
  std::vector<engine::GameObject*> OverlapSphere(const glm::vec3& centre, float radius, Filter filter) const;

  // The two colliders no longer meet (or meet again): no contact, no trigger, also after either leaves and
  // rejoins the world. Rays still hit both. Between bodies it holds for the whole body.
  void IgnoreCollision(engine::Collider& a, engine::Collider& b, bool ignore = true);

  // engine::PhysicsService
  void Simulate(double fixed_step) override;
  void DeliverContacts() override;

  void Awake() override;
  void OnDestroy() override;

  // Re-reads the transforms of static geometry, trigger volumes and kinematic bodies, puts a dynamic body
  // whose transform was moved where its transform is, and remakes shapes whose fields or scale changed.
  // Every step does this first.
  void SyncTransforms();

  // For tests and benchmarks: the number of collision objects in the world (static shapes, trigger volumes
  // and bodies) and a hash of every body's position, rotation and velocities, in the order the bodies
  // joined the world.
  std::size_t bodyCount() const;
  std::uint64_t StateHash() const;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace physics
