#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>

#include "platform/engine/ref.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {
class Engine;
}

namespace physics {

// A notification gathered during a step, handed out by DeliverContacts.
struct Contact {
  enum class Kind { kTriggerEnter, kTriggerExit, kCollision };
  Kind kind = Kind::kCollision;
  engine::Ref<Collider> first;   // the trigger volume, or the first of two colliding shapes
  engine::Ref<Collider> second;  // what entered or left it, or the other colliding shape
  // Collisions only.
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from `second` towards `first`
  glm::vec3 firstVelocity{0.0f};
  glm::vec3 secondVelocity{0.0f};
};

// A pair of colliders by instance id, the smaller first.
using ColliderPair = std::pair<std::uint64_t, std::uint64_t>;
ColliderPair PairOf(std::uint64_t a, std::uint64_t b);

// The Bullet side of a PhysicsWorld: the world itself, the colliders and bodies in it (in the order they
// joined), the ignored pairs and the notifications of the last step.
struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  // Builds a fresh Bullet world.
  void Create(engine::Engine& engine);
  // Takes every collider and body out (they may join a later world) and frees every Bullet object.
  void Teardown();
  bool live() const { return world != nullptr; }

  // --- membership (colliders.cpp and rigidbody.cpp call these from the components' notifications)
  void Add(Collider& collider);
  // `readable`: the collider's object can still be read (false from a destructor).
  void Remove(Collider& collider, bool readable);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body, bool readable);
  void Ignore(std::uint64_t a, std::uint64_t b, bool ignore);
  void ForgetIgnores(std::uint64_t collider_id);
  bool Contains(const Collider& collider) const;

  // --- the step
  // Brings Bullet up to date with the components: rebuilt bodies, changed settings, moved transforms.
  void Sync(bool before_step);
  void Step(double fixed_step);
  void WriteBack();
  void GatherTriggers();
  void GatherCollisions();
  void Deliver(const Contact& contact);

  // --- lookups
  // The collider behind a collision object (for a body, its part at `child`, or its first part).
  static Collider* ColliderOf(const btCollisionObject* object, int child);
  static bool IsVolume(const btCollisionObject* object);
  bool Ignored(const btCollisionObject* a, const btCollisionObject* b) const;
  // The Bullet object a collider lives in: its own, or its body's.
  static btCollisionObject* ObjectOf(const Collider& collider);
  static glm::vec3 VelocityOf(const btCollisionObject* object);

  PhysicsWorld& owner;
  engine::Engine* engine = nullptr;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btGhostPairCallback> ghostPairs;
  std::unique_ptr<btOverlapFilterCallback> pairFilter;

  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::set<ColliderPair> ignored;
  std::set<ColliderPair> touching;  // colliding shapes after the last step
  std::vector<Contact> contacts;    // gathered by the last step
  glm::vec3 appliedGravity{0.0f};
  double step = 0.02;

 private:
  void MakeOwnObject(Collider& collider);
  void FreeOwnObject(Collider& collider);
  void Rebuild(Rigidbody& body);
  void ApplySettings(Rigidbody& body);
  void SyncBody(Rigidbody& body, bool before_step);
  void SyncCollider(Collider& collider);  // follows its transform; refreshes its bounds when it moved
  // The solid colliders of the body's object that are in this world, in component order.
  std::vector<Collider*> PartsOf(const Rigidbody& body) const;
  Rigidbody* BodyFor(const Collider& collider) const;
  Filter FilterFor(const Collider& collider, bool on_body) const;
  void ReAdd(btCollisionObject& object);
};

}  // namespace physics
