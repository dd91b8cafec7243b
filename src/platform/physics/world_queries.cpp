/*
 * Answers ray casts, capsule sweeps and sphere overlaps from the Bullet world. Each query hands
 * Bullet a callback that holds the filter and, for rays and sweeps, an object to ignore; it
 * refuses candidates before the exact test, and ColliderOf turns what was hit back into a
 * collider. Rays can report trigger volumes, while sweeps and overlaps leave them out. Nothing
 * here calls Sync, so answers use the poses and bounds Bullet has at that moment, and without a
 * live world they are empty.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/world_impl.h"

namespace physics {
namespace {

// The object counts as under itself, so ignoring an object ignores its own colliders too.
bool Under(const engine::GameObject& object, const engine::GameObject* root) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Objects a query never reports: what is not one of our colliders, and `ignore` with its children.
bool Skipped(const btCollisionObject* object, const engine::GameObject* ignore) {
  // Index -1 gives a body's first part, which is enough because all parts sit on the same game
  // object.
  const Collider* collider = PhysicsWorld::Impl::ColliderOf(object, -1);
  return !collider || (ignore && Under(collider->gameObject(), ignore));
}

struct Hit {
  const btCollisionObject* object;
  int child;  // the part of a compound body
  btVector3 normal;
  btScalar fraction;
};

// The nearest hit or every hit of a ray, through the same filters as the world's pairs.
class RayCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(Filter filter, const engine::GameObject* ignore, bool every) : ignore_(ignore), every_(every) {
    m_collisionFilterGroup = filter.group;
    m_collisionFilterMask = filter.mask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return RayResultCallback::needsCollision(proxy) &&
           !Skipped(static_cast<const btCollisionObject*>(proxy->m_clientObject), ignore_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
    const btCollisionObject* object = result.m_collisionObject;
    // For a compound body Bullet puts the child's index into m_triangleIndex; -1 makes ColliderOf
    // take the first part. A normal given in the object's space is turned by its rotation.
    const Hit hit{object, result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1,
                  normal_in_world ? result.m_hitNormalLocal
                                  : object->getWorldTransform().getBasis() * result.m_hitNormalLocal,
                  result.m_hitFraction};
    m_collisionObject = object;
    if (every_) {
      hits.push_back(hit);
      // Returning the unchanged fraction keeps the ray at full length, so farther hits are still
      // reported.
      return m_closestHitFraction;
    }
    // Bullet reports only hits nearer than m_closestHitFraction, so a new hit replaces the last:
    // after 0.6 and then 0.3, one at 0.8 is not reported.
    hits.assign(1, hit);
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
  }
  std::vector<Hit> hits;

 private:
  const engine::GameObject* ignore_;
  bool every_;
};

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btVector3& from, const btVector3& to, Filter filter, const engine::GameObject* ignore)
      : ClosestConvexResultCallback(from, to), ignore_(ignore) {
    m_collisionFilterGroup = filter.group;
    m_collisionFilterMask = filter.mask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return ClosestConvexResultCallback::needsCollision(proxy) && !PhysicsWorld::Impl::IsVolume(object) &&
           !Skipped(object, ignore_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normal_in_world) override {
    // Bullet calls this only for a hit nearer than the last, so the child stays in step with the
    // object the base class keeps.
    child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestConvexResultCallback::addSingleResult(result, normal_in_world);
  }
  int child = -1;

 private:
  const engine::GameObject* ignore_;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(Filter filter, const btCollisionObject& probe) : probe_(probe) {
    m_collisionFilterGroup = filter.group;
    m_collisionFilterMask = filter.mask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return ContactResultCallback::needsCollision(proxy) && !PhysicsWorld::Impl::IsVolume(object) &&
           !Skipped(object, nullptr);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int index_a,
                           const btCollisionObjectWrapper* b, int, int index_b) override {
    // A positive distance means the shapes are near each other but apart.
    if (point.getDistance() > 0) return 0;
    // Bullet may pass the probe on either side; the other side is the hit, with its own child
    // index.
    const bool probe_first = a->getCollisionObject() == &probe_;
    const Collider* collider = PhysicsWorld::Impl::ColliderOf(
        probe_first ? b->getCollisionObject() : a->getCollisionObject(), probe_first ? index_b : index_a);
    if (!collider) return 0;
    engine::GameObject* object = &collider->gameObject();
    // Several contact points or colliders of one object give a single entry.
    if (std::find(objects.begin(), objects.end(), object) == objects.end()) objects.push_back(object);
    return 0;
  }
  std::vector<engine::GameObject*> objects;

 private:
  const btCollisionObject& probe_;
};

std::vector<RayHit> CastRay(PhysicsWorld::Impl& world, const glm::vec3& origin, const glm::vec3& direction,
                            float max_distance, Filter filter, const engine::GameObject* ignore, bool every) {
  // A zero direction cannot be normalized: dividing by its length would give NaN.
  if (!world.live() || max_distance <= 0.0f || glm::length(direction) <= 0.0f) return {};
  const glm::vec3 along = glm::normalize(direction);
  const glm::vec3 end = origin + along * max_distance;
  RayCallback callback(filter, ignore, every);
  world.world->rayTest(ToBullet(origin), ToBullet(end), callback);
  // Bullet reports hits in the order it meets the objects, not by distance. In nearest mode there
  // is at most one entry.
  std::stable_sort(callback.hits.begin(), callback.hits.end(),
                   [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
  std::vector<RayHit> hits;
  hits.reserve(callback.hits.size());
  for (const Hit& hit : callback.hits) {
    Collider* collider = PhysicsWorld::Impl::ColliderOf(hit.object, hit.child);
    if (!collider) continue;
    // A fraction of 0.25 with max_distance 40 is a distance of 10.
    const float distance = hit.fraction * max_distance;
    hits.push_back({.gameObject = &collider->gameObject(),
                    .collider = collider,
                    .point = origin + along * distance,
                    .normal = glm::normalize(ToGlm(hit.normal)),
                    .distance = distance});
  }
  return hits;
}

}  // namespace

std::optional<RayHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                            float max_distance, Filter filter,
                                            const engine::GameObject* ignore) const {
  std::vector<RayHit> hits = CastRay(*impl_, origin, direction, max_distance, filter, ignore, false);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

// Sorted nearest first. An object whose body has several colliders can appear once for each part
// hit.
std::vector<RayHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                             float max_distance, Filter filter,
                                             const engine::GameObject* ignore) const {
  return CastRay(*impl_, origin, direction, max_distance, filter, ignore, true);
}

std::optional<SweepHit> PhysicsWorld::SweepCapsule(float radius, float height, const glm::vec3& from,
                                                   const glm::vec3& to, Filter filter,
                                                   const engine::GameObject* ignore) const {
  Impl& world = *impl_;
  // A sweep of no length finds nothing, even when the capsule already touches something.
  if (!world.live() || radius <= 0.0f || from == to) return std::nullopt;
  // Bullet wants the length of the cylinder without its caps: height 1.8 and radius 0.4 give 1.0.
  // A height under twice the radius gives 0, a sphere. The capsule stands along y, with from and
  // to as its centre.
  btCapsuleShape capsule(radius, std::max(height - 2.0f * radius, 0.0f));
  const btTransform start(btQuaternion::getIdentity(), ToBullet(from));
  const btTransform end(btQuaternion::getIdentity(), ToBullet(to));
  SweepCallback callback(ToBullet(from), ToBullet(to), filter, ignore);
  // No allowed penetration: the sweep reports the first touch, not the point 4 cm inside the surface that
  // Bullet's default would let the shape reach first.
  world.world->convexSweepTest(&capsule, start, end, callback, 0.0f);
  if (!callback.hasHit()) return std::nullopt;
  const Collider* collider = Impl::ColliderOf(callback.m_hitCollisionObject, callback.child);
  if (!collider) return std::nullopt;
  // The fraction says how far the centre got: 0.25 on the way from (0, 0, 0) to (4, 0, 0) is x =
  // 1.
  return SweepHit{.gameObject = &collider->gameObject(),
                  .point = ToGlm(callback.m_hitPointWorld),
                  .normal = glm::normalize(ToGlm(callback.m_hitNormalWorld)),
                  .fraction = callback.m_closestHitFraction};
}

std::vector<engine::GameObject*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius,
                                                             Filter filter) const {
  Impl& world = *impl_;
  if (!world.live() || radius <= 0.0f) return {};
  btSphereShape sphere(radius);
  // The probe is never added to the world; contactTest needs only its shape and pose, and the
  // filter comes from the callback.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
  OverlapCallback callback(filter, probe);
  world.world->contactTest(&probe, callback);
  return callback.objects;
}

}  // namespace physics
