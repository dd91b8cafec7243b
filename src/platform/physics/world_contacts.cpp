#include "platform/physics/world_impl.h"

#include <map>

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider_impl.h"
#include "platform/physics/rigidbody_impl.h"

namespace physics {
namespace {

// Contact points closer than this count as touching: a body resting on the ground keeps its contact.
constexpr btScalar kTouching = 0.001f;

// Tells every component of `object` (disabled behaviours too) when the object is active as the contact
// is delivered. The components are taken first and each of them is told, also when an earlier one hides
// the object on the way (a pickup that hides itself must not keep the pickup's other parts from hearing of
// the player); one destroyed on the way, or an `other` that is gone, is skipped, and one added on the way
// hears of the next contact.
template <class Tell>
void TellComponents(engine::GameObject& object, const engine::Ref<Collider>& other, Tell&& tell) {
  if (!object.activeInHierarchy()) return;
  std::vector<engine::Ref<engine::Component>> targets;
  targets.reserve(object.components().size());
  for (const auto& component : object.components()) targets.emplace_back(component.get());
  for (const engine::Ref<engine::Component>& target : targets) {
    if (!target || !other) continue;
    tell(*target);
  }
}

}  // namespace

void PhysicsWorld::Impl::GatherTriggers() {
  btManifoldArray manifolds;
  for (std::size_t t = 0; t < colliders.size(); ++t) {
    Collider* volume = colliders[t];
    Collider::Impl& v = *volume->impl_;
    if (!volume->isTrigger || !v.object) continue;
    auto* ghost = static_cast<btPairCachingGhostObject*>(v.object.get());

    // What is inside now: shapes with a contact point of negative distance, not mere bounds overlap.
    std::map<std::uint64_t, engine::Ref<Collider>> inside;
    btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      const btBroadphasePair* pair = world->getPairCache()->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
      if (!pair || !pair->m_algorithm) continue;
      manifolds.resize(0);
      pair->m_algorithm->getAllContactManifolds(manifolds);
      for (int m = 0; m < manifolds.size(); ++m) {
        const btPersistentManifold& manifold = *manifolds[m];
        const bool ghost_first = manifold.getBody0() == ghost;
        const btCollisionObject* other = ghost_first ? manifold.getBody1() : manifold.getBody0();
        if (IsVolume(other)) continue;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
          const btManifoldPoint& point = manifold.getContactPoint(p);
          if (point.getDistance() >= 0) continue;
          Collider* shape = ColliderOf(other, ghost_first ? point.m_index1 : point.m_index0);
          // A volume on a body's object does not sense the body itself.
          if (shape && &shape->gameObject() != &volume->gameObject())
            inside.emplace(shape->instance_id(), engine::Ref<Collider>(shape));
        }
      }
    }

    for (const auto& [id, shape] : v.inside)
      if (shape && !inside.count(id))
        contacts.push_back({.kind = Contact::Kind::kTriggerExit, .first = volume, .second = shape});
    for (const auto& [id, shape] : inside)
      if (!v.inside.count(id))
        contacts.push_back({.kind = Contact::Kind::kTriggerEnter, .first = volume, .second = shape});
    v.inside = std::move(inside);
  }
}

void PhysicsWorld::Impl::GatherCollisions() {
  struct Touch {
    Collider* first;
    Collider* second;
    const btManifoldPoint* point;
    const btCollisionObject* firstObject;
    const btCollisionObject* secondObject;
  };
  std::set<ColliderPair> now;
  std::map<ColliderPair, Touch> began;  // the deepest point of each pair that began touching
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold.getBody0();
    const btCollisionObject* b = manifold.getBody1();
    if (IsVolume(a) || IsVolume(b)) continue;
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) continue;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      if (point.getDistance() > kTouching) continue;
      Collider* first = ColliderOf(a, point.m_index0);
      Collider* second = ColliderOf(b, point.m_index1);
      if (!first || !second) continue;
      const ColliderPair pair = PairOf(first->instance_id(), second->instance_id());
      now.insert(pair);
      if (touching.count(pair)) continue;
      const Touch touch{first, second, &point, a, b};
      auto [it, fresh] = began.try_emplace(pair, touch);
      if (!fresh && point.getDistance() < it->second.point->getDistance()) it->second = touch;
    }
  }
  for (const auto& [pair, touch] : began) {
    const btManifoldPoint& point = *touch.point;
    contacts.push_back({
        .kind = Contact::Kind::kCollision,
        .first = touch.first,
        .second = touch.second,
        .point = 0.5f * (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())),
        .normal = ToGlm(point.m_normalWorldOnB),  // Bullet's normal points from the second towards the first
        .firstVelocity = VelocityOf(touch.firstObject),
        .secondVelocity = VelocityOf(touch.secondObject),
    });
  }
  touching = std::move(now);
}

void PhysicsWorld::Impl::Deliver(const Contact& contact) {
  Collider* first = contact.first.get();
  Collider* second = contact.second.get();
  if (!first || !second) return;
  switch (contact.kind) {
    case Contact::Kind::kTriggerEnter:
      if (!Contains(*first) || !Contains(*second)) return;
      TellComponents(first->gameObject(), contact.second,
                     [&](engine::Component& c) { c.OnTriggerEnter(*second); });
      TellComponents(second->gameObject(), contact.first,
                     [&](engine::Component& c) { c.OnTriggerEnter(*first); });
      return;
    case Contact::Kind::kTriggerExit: {
      const auto exit = [](engine::Collider& other) {
        return [&other](engine::Component& c) {
          if (auto* listener = dynamic_cast<TriggerListener*>(&c)) listener->OnTriggerExit(other);
        };
      };
      TellComponents(first->gameObject(), contact.second, exit(*second));
      TellComponents(second->gameObject(), contact.first, exit(*first));
      return;
    }
    case Contact::Kind::kCollision: {
      if (!Contains(*first) || !Contains(*second)) return;
      const engine::Collision to_first{.gameObject = &second->gameObject(),
                                       .collider = second,
                                       .point = contact.point,
                                       .normal = contact.normal,
                                       .relativeVelocity = contact.secondVelocity - contact.firstVelocity};
      const engine::Collision to_second{.gameObject = &first->gameObject(),
                                        .collider = first,
                                        .point = contact.point,
                                        .normal = -contact.normal,
                                        .relativeVelocity = contact.firstVelocity - contact.secondVelocity};
      TellComponents(first->gameObject(), contact.second,
                     [&](engine::Component& c) { c.OnCollisionEnter(to_first); });
      TellComponents(second->gameObject(), contact.first,
                     [&](engine::Component& c) { c.OnCollisionEnter(to_second); });
      return;
    }
  }
}

}  // namespace physics
