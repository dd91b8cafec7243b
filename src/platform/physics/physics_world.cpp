/*
 * Ties the Bullet world held in Impl to the engine's lifecycle. Awake creates it, registers it as
 * the engine's physics service and adds the bodies and colliders already active. From then on
 * Simulate runs the step that gathers contacts, and DeliverContacts hands them to the components.
 * OnDestroy tears the world down and withdraws the service; the destructor does the same for a
 * component that never got that call.
 */
#include "platform/physics/physics_world.h"

#include <cstring>

#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody_impl.h"
#include "platform/physics/world_impl.h"

namespace physics {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
  // OnDestroy nulls this pointer, so a destructor running after it does not touch the engine
  // again.
  engine::Engine* engine = impl_->engine;
  impl_->Teardown();
  if (engine && engine->physics() == this) engine->SetPhysics(nullptr);
}

PhysicsWorld* PhysicsWorld::Of(const engine::Engine& engine) {
  return dynamic_cast<PhysicsWorld*>(engine.physics());
}

void PhysicsWorld::Awake() {
  impl_->Create(engine());
  engine().SetPhysics(this);
  // Bodies and colliders that woke before the world join it now; later ones join as they are enabled.
  for (Rigidbody* body : engine().FindObjectsOfType<Rigidbody>())
    if (body->isActiveAndEnabled()) impl_->Add(*body);
  for (Collider* collider : engine().FindObjectsOfType<Collider>())
    if (collider->isActiveAndEnabled()) impl_->Add(*collider);
}

void PhysicsWorld::OnDestroy() {
  impl_->Teardown();
  if (engine().physics() == this) engine().SetPhysics(nullptr);
  impl_->engine = nullptr;
}

void PhysicsWorld::Simulate(double fixed_step) {
  impl_->Step(fixed_step);
}

void PhysicsWorld::DeliverContacts() {
  // Components told here may change the world (and the next step may gather anew): deliver from a copy.
  const std::vector<Contact> contacts = std::move(impl_->contacts);
  // Cleared before the loop, not after it, so that contacts gathered while components are being
  // told stay for the next delivery.
  impl_->contacts.clear();
  for (const Contact& contact : contacts) impl_->Deliver(contact);
}

void PhysicsWorld::IgnoreCollision(engine::Collider& a, engine::Collider& b, bool ignore) {
  if (&a == &b) return;
  impl_->Ignore(a.instance_id(), b.instance_id(), ignore);
}

void PhysicsWorld::SyncTransforms() {
  impl_->Sync(false);
}

std::size_t PhysicsWorld::bodyCount() const {
  return impl_->live() ? static_cast<std::size_t>(impl_->world->getNumCollisionObjects()) : 0;
}

std::uint64_t PhysicsWorld::StateHash() const {
  // FNV-1a over the bits of every body's state.
  std::uint64_t hash = 14695981039346656037ull;
  // Takes only the first count scalars, leaving out btVector3's unused fourth one; a quaternion
  // therefore needs two calls, 3 + 1. Comparing bits makes 0.0 and -0.0 differ.
  const auto mix = [&hash](const btVector3& v, int count) {
    for (int i = 0; i < count; ++i) {
      unsigned char bytes[sizeof(btScalar)];
      std::memcpy(bytes, &v[i], sizeof(btScalar));
      for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
      }
    }
  };
  for (const Rigidbody* body : impl_->bodies) {
    const btRigidBody& b = *body->impl_->body;
    const btQuaternion rotation = b.getOrientation();
    mix(b.getWorldTransform().getOrigin(), 3);
    mix(btVector3(rotation.x(), rotation.y(), rotation.z()), 3);
    mix(btVector3(rotation.w(), 0, 0), 1);
    mix(b.getLinearVelocity(), 3);
    mix(b.getAngularVelocity(), 3);
  }
  return hash;
}

}  // namespace physics
