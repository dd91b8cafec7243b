/*
 * Carries velocities, forces and moves from game code to a Bullet body that exists only while the
 * component is in a PhysicsWorld. OnEnable joins that world; OnDisable, OnDestroy and the
 * destructor leave it. Without a body, velocities are kept in Impl, moves go straight to the
 * transform, and forces and torques are dropped.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_impl.h"
#include "platform/physics/world_impl.h"

namespace physics {
namespace {

// The torque that gives `body` the angular acceleration `alpha` (world space), through its inertia.
btVector3 TorqueFor(const btRigidBody& body, const btVector3& alpha) {
  const btMatrix3x3& basis = body.getWorldTransform().getBasis();
  const btVector3 inverse = body.getInvInertiaDiagLocal();
  // Inertia is diagonal only in the body's own axes, so the vector is turned into them and back;
  // the transpose of a rotation is its inverse.
  btVector3 local = basis.transpose() * alpha;
  // Torque is inertia times acceleration: an inverse inertia of 0.5 and an acceleration of 3 give
  // 6. An inverse of 0 marks an axis that cannot turn, which gets no torque instead of a division
  // by zero.
  for (int i = 0; i < 3; ++i) local[i] = inverse[i] > 0 ? local[i] / inverse[i] : 0;
  return basis * local;
}

}  // namespace

Rigidbody::Rigidbody() : impl_(std::make_unique<Impl>()) {}

Rigidbody::~Rigidbody() {
  if (impl_->world) impl_->world->impl().Remove(*this, false);
}

glm::vec3 Rigidbody::velocity() const {
  return impl_->body ? ToGlm(impl_->body->getLinearVelocity()) : impl_->velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  impl_->velocity = v;
  if (impl_->body) impl_->body->setLinearVelocity(ToBullet(v));
}

glm::vec3 Rigidbody::angularVelocity() const {
  return impl_->body ? ToGlm(impl_->body->getAngularVelocity()) : impl_->angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  impl_->angularVelocity = w;
  if (impl_->body) impl_->body->setAngularVelocity(ToBullet(w));
}

void Rigidbody::AddForce(const glm::vec3& world_force, ForceMode mode) {
  btRigidBody* body = impl_->body.get();
  // Looks at the settings last handed to Bullet, so a change of isKinematic counts here only once
  // the world has applied it.
  if (!body || impl_->applied.isKinematic) return;
  const btVector3 f = ToBullet(world_force);
  switch (mode) {
    case ForceMode::Force:  // Bullet integrates the accumulated force over the next step, then clears it
      body->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Dividing by the inverse mass multiplies by the mass: at mass 2, an acceleration of 4
      // becomes a force of 8.
      body->applyCentralForce(f / body->getInvMass());
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // setLinearVelocity does not apply the linear factor itself, so it is multiplied in here to
      // keep locked axes still.
      body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
      break;
  }
}

void Rigidbody::AddRelativeForce(const glm::vec3& local_force, ForceMode mode) {
  if (!impl_->body) return;
  AddForce(ToGlm(impl_->body->getWorldTransform().getBasis() * ToBullet(local_force)), mode);
}

void Rigidbody::AddTorque(const glm::vec3& world_torque, ForceMode mode) {
  btRigidBody* body = impl_->body.get();
  if (!body || impl_->applied.isKinematic) return;
  const btVector3 t = ToBullet(world_torque);
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      body->applyTorque(TorqueFor(*body, t));
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
      break;
  }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& local_torque, ForceMode mode) {
  if (!impl_->body) return;
  AddTorque(ToGlm(impl_->body->getWorldTransform().getBasis() * ToBullet(local_torque)), mode);
}

void Rigidbody::MovePosition(const glm::vec3& world_position) {
  if (impl_->body)
    impl_->moveTo = world_position;
  else
    transform().SetPosition(world_position);
}

void Rigidbody::OnEnable() {
  // With no world yet this does nothing; PhysicsWorld::Awake adds the enabled bodies it finds.
  if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->impl().Add(*this);
}

void Rigidbody::OnDisable() {
  if (impl_->world) impl_->world->impl().Remove(*this, true);
}

void Rigidbody::OnDestroy() {
  if (impl_->world) impl_->world->impl().Remove(*this, true);
}

}  // namespace physics
