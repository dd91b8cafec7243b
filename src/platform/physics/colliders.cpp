/*
 * Ties colliders to the physics world and builds their Bullet shapes. Enabling adds a collider to
 * the engine's world, if there is one; disabling, destroying or destructing removes it through the
 * world recorded in impl_, which is null while it is in none. Each MakeShape bakes the world scale
 * into the shape's dimensions, except the plane's.
 */
#include "platform/physics/colliders.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider_impl.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace physics {
namespace {

// Shapes this thin would be swallowed by Bullet's default margin; the margin shrinks with them.
template <class Shape>
std::unique_ptr<btCollisionShape> WithFittingMargin(std::unique_ptr<Shape> shape, const btVector3& half) {
  // The margin is at most a quarter of the thinnest half extent: 0.1 caps it at 0.025.
  shape->setMargin(std::min(shape->getMargin(), 0.25f * half[half.minAxis()]));
  return shape;
}

// Sizes never reach zero: Bullet cannot build a shape without extent.
constexpr float kLeastExtent = 1e-4f;

glm::vec3 Extent(const glm::vec3& v) {
  // A mirrored object has negative scale, so the sign is dropped before the lower limit applies.
  return glm::max(glm::abs(v), glm::vec3(kLeastExtent));
}

}  // namespace

Collider::Collider() : impl_(std::make_unique<Impl>()) {}

Collider::~Collider() {
  if (impl_->world) impl_->world->impl().Remove(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
  return GetComponent<Rigidbody>();
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->impl().Add(*this);
}

void Collider::OnDisable() {
  if (impl_->world) impl_->world->impl().Remove(*this, true);
}

void Collider::OnDestroy() {
  if (impl_->world) impl_->world->impl().Remove(*this, true);
  // Asks the engine for the world, so this also runs for a collider already out of it.
  if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->impl().ForgetIgnores(instance_id());
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& world_scale) const {
  const btVector3 half = ToBullet(Extent(0.5f * size * world_scale));
  return WithFittingMargin(std::make_unique<btBoxShape>(half), half);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& world_scale) const {
  const glm::vec3 scale = glm::abs(world_scale);
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 1) gives 1.
  return std::make_unique<btSphereShape>(
      std::max(radius * std::max({scale.x, scale.y, scale.z}), kLeastExtent));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& world_scale) const {
  const glm::vec3 scale = glm::abs(world_scale);
  const float r = std::max(radius * std::max(scale.x, scale.z), kLeastExtent);
  // Height includes the caps: height 2 with radius 0.5 leaves a cylinder of 1, and a height below
  // the diameter leaves 0, a sphere.
  const float h = height * scale.y;
  // Bullet's height is the cylinder between the two caps.
  return std::make_unique<btCapsuleShape>(r, std::max(h - 2.0f * r, 0.0f));
}

std::unique_ptr<btCollisionShape> CylinderCollider::MakeShape(const glm::vec3& world_scale) const {
  const btVector3 half = ToBullet(Extent(glm::vec3(radius, 0.5f * height, radius) * world_scale));
  return WithFittingMargin(std::make_unique<btCylinderShape>(half), half);
}

std::unique_ptr<btCollisionShape> PlaneCollider::MakeShape(const glm::vec3&) const {
  // An endless plane through the local origin, facing +y, has no size to scale.
  return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
}

}  // namespace physics
