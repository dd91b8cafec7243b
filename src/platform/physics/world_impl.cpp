/*
 * Keeps a Bullet world in step with the engine's colliders and rigid bodies. A collider either has
 * a Bullet object of its own, static or a trigger ghost, or lends its shape to the body on the
 * same game object. Each Step copies component changes and transforms into Bullet (Sync), runs one
 * Bullet step, writes poses back to the transforms, then gathers triggers and collisions. Bullet
 * holds raw pointers to shapes, objects and callbacks, so objects leave the world before what they
 * point to is freed or replaced. Nothing can join before Create.
 */
#include "platform/physics/world_impl.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider_impl.h"
#include "platform/physics/rigidbody_impl.h"

namespace physics {
namespace {

// A dynamic body with no mass would be static in Bullet.
constexpr float kLeastMass = 1e-3f;

// Which broadphase pairs go on to the narrowphase: the filters both ways, as Bullet's default test does,
// then the ignored pairs. A pair refused here never gets contact points, so it neither collides nor
// triggers.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld::Impl& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    return !world_.Ignored(static_cast<const btCollisionObject*>(a->m_clientObject),
                           static_cast<const btCollisionObject*>(b->m_clientObject));
  }

 private:
  const PhysicsWorld::Impl& world_;
};

bool IsPlane(const Collider& collider) {
  return dynamic_cast<const PlaneCollider*>(&collider) != nullptr;
}

int Depth(const engine::GameObject& object) {
  int depth = 0;
  for (const engine::GameObject* p = object.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// Bullet scales a body's velocity by (1 - damping)^dt each step; this damping makes that 1 / (1 + drag dt).
btScalar DampingFor(float drag, double dt) {
  if (drag <= 0.0f || dt <= 0.0) return 0;
  // With drag 1 and dt 0.02 this is 1 - 1.02^-50, about 0.63. Bullet then keeps 0.37^0.02 of the
  // velocity in a step, about 0.98, which is 1 / 1.02. The result depends on dt, so BodySettings
  // includes the step and a new step length makes SyncBody rebuild the body.
  return static_cast<btScalar>(1.0 - std::pow(1.0 + drag * dt, -1.0 / dt));
}

BodySettings WantedSettings(const Rigidbody& body, double step) {
  return {body.mass,        body.drag,           body.angularDrag,         body.useGravity,
          body.isKinematic, body.freezeRotation, body.continuousDetection, step};
}

// Moves a body without touching its velocity. The interpolation pose has to go along: Bullet
// merges the bounds at both poses when it updates a dynamic body's box, so a stale one would
// stretch the box back to the old place.
void Teleport(btRigidBody& body, const glm::vec3& position, const glm::quat& rotation) {
  const btTransform pose = ToBullet(position, rotation);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
}

}  // namespace

// Puts the smaller id first, so that (7, 3) and (3, 7) are the same key {3, 7} in the sets of
// pairs.
ColliderPair PairOf(std::uint64_t a, std::uint64_t b) {
  return a < b ? ColliderPair{a, b} : ColliderPair{b, a};
}

PhysicsWorld::Impl::Impl(PhysicsWorld& world) : owner(world) {}

PhysicsWorld::Impl::~Impl() {
  Teardown();
}

void PhysicsWorld::Impl::Create(engine::Engine& on) {
  if (world) return;
  engine = &on;
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                    configuration.get());
  // Trigger volumes are ghost objects: they see their pairs only through this callback.
  ghostPairs = std::make_unique<btGhostPairCallback>();
  broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(ghostPairs.get());
  // With a filter callback installed, Bullet no longer makes its own group and mask test, which is
  // why PairFilter repeats it.
  pairFilter = std::make_unique<PairFilter>(*this);
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
  // Bullet refreshes the bounds of moving bodies each step; a static shape's bounds are refreshed here
  // when it is moved (SyncCollider), not every step for the whole level.
  world->setForceUpdateAllAabbs(false);
  appliedGravity = owner.gravity;
  world->setGravity(ToBullet(appliedGravity));
  // Bodies can join before the first Step, and ApplySettings needs a step length to work out their
  // damping.
  step = on.time().fixedDeltaTime;
}

// Velocities are kept in the components before the Bullet bodies go, so that Rebuild can give them
// to new bodies in a later world. Clearing each component's world pointer is what lets it join
// again.
void PhysicsWorld::Impl::Teardown() {
  if (!world) return;
  for (Rigidbody* body : bodies) {
    Rigidbody::Impl& b = *body->impl_;
    if (b.body->getBroadphaseHandle()) world->removeRigidBody(b.body.get());
    b.velocity = ToGlm(b.body->getLinearVelocity());
    b.angularVelocity = ToGlm(b.body->getAngularVelocity());
    b.body.reset();
    b.shape.reset();
    b.parts.clear();
    b.moveTo.reset();
    b.world = nullptr;
  }
  for (Collider* collider : colliders) {
    Collider::Impl& c = *collider->impl_;
    FreeOwnObject(*collider);
    c.shape.reset();
    c.body = nullptr;
    c.inside.clear();
    c.world = nullptr;
  }
  bodies.clear();
  colliders.clear();
  ignored.clear();
  touching.clear();
  contacts.clear();
  // The world uses the solver, broadphase and dispatcher through raw pointers, and the dispatcher
  // uses the configuration, so the user goes before what it uses. The two callbacks outlive the
  // broadphase whose pair cache points at them.
  world.reset();
  solver.reset();
  broadphase.reset();
  dispatcher.reset();
  configuration.reset();
  ghostPairs.reset();
  pairFilter.reset();
}

// ------------------------------------------------------------------------------------------ membership

void PhysicsWorld::Impl::Add(Collider& collider) {
  Collider::Impl& c = *collider.impl_;
  if (!world || c.world) return;
  // Set before Rebuild: PartsOf takes only colliders for which Contains is true, so the body would
  // otherwise be rebuilt without its new part.
  c.world = &owner;
  // Sync compares these copies with the component and joins the collider anew when one differs.
  c.dimensions = collider.dimensions();
  c.center = collider.center;
  c.trigger = collider.isTrigger;
  c.requested = collider.filter;
  colliders.push_back(&collider);
  if (Rigidbody* body = BodyFor(collider))
    Rebuild(*body);
  else
    MakeOwnObject(collider);
}

void PhysicsWorld::Impl::Remove(Collider& collider, bool readable) {
  Collider::Impl& c = *collider.impl_;
  if (c.world != &owner) return;
  std::erase(colliders, &collider);
  c.world = nullptr;
  c.inside.clear();
  if (Rigidbody* body = c.body) {
    c.body = nullptr;
    Rigidbody::Impl& b = *body->impl_;
    std::erase(b.parts, &collider);
    if (readable) {
      Rebuild(*body);
    } else {
      // The body's shape still points at this collider's: out of Bullet until it is rebuilt.
      if (b.body->getBroadphaseHandle()) world->removeRigidBody(b.body.get());
      b.rebuild = true;
    }
  } else {
    FreeOwnObject(collider);
  }
  c.shape.reset();
}

void PhysicsWorld::Impl::Add(Rigidbody& body) {
  if (!world || body.impl_->world) return;
  for (const Rigidbody* other : bodies)
    if (&other->gameObject() == &body.gameObject()) return;  // one body per object: the first
  Rigidbody::Impl& b = *body.impl_;
  b.world = &owner;
  b.syncedPosition = body.transform().position();
  b.syncedRotation = body.transform().rotation();
  bodies.push_back(&body);
  Rebuild(body);
}

void PhysicsWorld::Impl::Remove(Rigidbody& body, bool readable) {
  Rigidbody::Impl& b = *body.impl_;
  if (b.world != &owner) return;
  std::erase(bodies, &body);
  b.world = nullptr;
  if (b.body->getBroadphaseHandle()) world->removeRigidBody(b.body.get());
  b.velocity = ToGlm(b.body->getLinearVelocity());
  b.angularVelocity = ToGlm(b.body->getAngularVelocity());
  const std::vector<Collider*> parts = std::move(b.parts);
  b.parts.clear();
  b.body.reset();
  b.shape.reset();
  b.moveTo.reset();
  b.rebuild = false;
  // Its colliders stay, as static geometry; from a destructor, the next sync makes their objects.
  for (Collider* part : parts) {
    part->impl_->body = nullptr;
    part->impl_->shape.reset();
    if (readable) MakeOwnObject(*part);
  }
}

bool PhysicsWorld::Impl::Contains(const Collider& collider) const {
  return collider.impl_->world == &owner;
}

void PhysicsWorld::Impl::Ignore(std::uint64_t a, std::uint64_t b, bool ignore) {
  const ColliderPair pair = PairOf(a, b);
  // Returns when nothing changes: insert reports false for a pair already ignored, erase returns 0
  // for one that was not. The pair is recorded even without a world or before both colliders have
  // joined, and the filter applies it later.
  if (ignore ? !ignored.insert(pair).second : ignored.erase(pair) == 0) return;
  if (!world) return;
  btCollisionObject* first = nullptr;
  btCollisionObject* second = nullptr;
  for (const Collider* collider : colliders) {
    if (collider->instance_id() == a) first = ObjectOf(*collider);
    if (collider->instance_id() == b) second = ObjectOf(*collider);
  }
  if (!first || !second || !first->getBroadphaseHandle() || !second->getBroadphaseHandle()) return;
  if (ignore) {
    // The filter refuses the pair from now on; a pair already made goes with its contact points.
    broadphase->getOverlappingPairCache()->removeOverlappingPair(
        first->getBroadphaseHandle(), second->getBroadphaseHandle(), dispatcher.get());
  } else {
    // The broadphase offers a pair again only when an object moves or joins: join again.
    ReAdd(*first);
  }
}

void PhysicsWorld::Impl::ForgetIgnores(std::uint64_t collider_id) {
  std::erase_if(ignored, [&](const ColliderPair& pair) {
    return pair.first == collider_id || pair.second == collider_id;
  });
}

void PhysicsWorld::Impl::ReAdd(btCollisionObject& object) {
  // Group and mask are read first because removing the object destroys its proxy. The object must
  // be in the world, or there is no proxy to read.
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  const int group = proxy->m_collisionFilterGroup;
  const int mask = proxy->m_collisionFilterMask;
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    world->removeRigidBody(body);
    world->addRigidBody(body, group, mask);
  } else {
    world->removeCollisionObject(&object);
    world->addCollisionObject(&object, group, mask);
  }
}

// A collider belongs to a body only when both sit on the same game object; a body on a parent does
// not count. Triggers and planes keep an object of their own.
Rigidbody* PhysicsWorld::Impl::BodyFor(const Collider& collider) const {
  if (collider.isTrigger || IsPlane(collider)) return nullptr;
  for (Rigidbody* body : bodies)
    if (&body->gameObject() == &collider.gameObject()) return body;
  return nullptr;
}

std::vector<Collider*> PhysicsWorld::Impl::PartsOf(const Rigidbody& body) const {
  std::vector<Collider*> parts;
  for (const auto& component : body.gameObject().components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    if (collider && Contains(*collider) && !collider->isTrigger && !IsPlane(*collider))
      parts.push_back(collider);
  }
  return parts;
}

// A filter equal to the static default counts as not chosen, and a trigger or body part then gets
// the default of its kind. A filter that differs in group or mask is used as it is.
Filter PhysicsWorld::Impl::FilterFor(const Collider& collider, bool on_body) const {
  const Filter left_alone = DefaultFilter(kStatic);
  if (collider.filter.group != left_alone.group || collider.filter.mask != left_alone.mask)
    return collider.filter;
  if (collider.isTrigger) return DefaultFilter(kTrigger);
  return on_body ? DefaultFilter(kDynamic) : collider.filter;
}

// The collider must have no object in the world when this runs, because the new shape and object
// replace the old ones. The scale goes into the shape and only position and rotation into the
// Bullet transform, so SyncCollider makes a new object when the scale changes.
void PhysicsWorld::Impl::MakeOwnObject(Collider& collider) {
  Collider::Impl& c = *collider.impl_;
  const glm::mat4 matrix = collider.transform().localToWorldMatrix();
  c.scale = LossyScale(matrix);
  c.shape = collider.MakeShape(c.scale);
  c.filter = FilterFor(collider, false);
  c.position = glm::vec3(matrix * glm::vec4(collider.center, 1.0f));
  c.rotation = collider.transform().rotation();
  std::unique_ptr<btCollisionObject> object;
  if (collider.isTrigger) {
    object = std::make_unique<btPairCachingGhostObject>();
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  } else {
    object = std::make_unique<btCollisionObject>();  // static unless it is a body
    // Asleep, so that Bullet never pairs two static shapes for contacts (level geometry against an enemy's
    // body parts, which follow their transforms): only moving bodies touch them. Rays and sweeps still hit.
    object->setActivationState(ISLAND_SLEEPING);
  }
  object->setCollisionShape(c.shape.get());
  object->setWorldTransform(ToBullet(c.position, c.rotation));
  // Set before the object is added, since adding it can already run the pair filter, which finds
  // the collider through this pointer.
  object->setUserPointer(&collider);
  c.object = std::move(object);
  world->addCollisionObject(c.object.get(), c.filter.group, c.filter.mask);
}

void PhysicsWorld::Impl::FreeOwnObject(Collider& collider) {
  Collider::Impl& c = *collider.impl_;
  if (!c.object) return;
  if (c.object->getBroadphaseHandle()) world->removeCollisionObject(c.object.get());
  c.object.reset();
}

// Builds the body's shape from the colliders now on its object and puts the body back into the
// world. An existing btRigidBody is reused, so velocity and pose survive a change of shape or
// settings.
void PhysicsWorld::Impl::Rebuild(Rigidbody& body) {
  Rigidbody::Impl& b = *body.impl_;
  b.rebuild = false;
  if (b.body && b.body->getBroadphaseHandle()) world->removeRigidBody(b.body.get());
  for (Collider* part : b.parts)
    if (part->impl_->body == &body) part->impl_->body = nullptr;
  // An existing Bullet body keeps its pointer to the old shape until setCollisionShape below, so
  // it has to be out of the world by now.
  b.shape.reset();
  b.parts = PartsOf(body);
  b.scale = LossyScale(body.transform().localToWorldMatrix());
  for (Collider* part : b.parts) {
    Collider::Impl& c = *part->impl_;
    FreeOwnObject(*part);
    c.shape = part->MakeShape(b.scale);
    c.scale = b.scale;
    c.filter = FilterFor(*part, true);
    c.body = &body;
  }

  btCollisionShape* shape = nullptr;
  if (b.parts.empty()) {
    b.shape = std::make_unique<btEmptyShape>();  // a body without solid colliders still moves
    shape = b.shape.get();
  } else if (b.parts.size() == 1 && b.parts[0]->center == glm::vec3(0.0f)) {
    // One centred collider needs no compound. b.shape stays null, by which ColliderOf knows that a
    // child index means nothing here.
    shape = b.parts[0]->impl_->shape.get();
  } else {
    auto compound = std::make_unique<btCompoundShape>();
    for (Collider* part : b.parts) {
      btTransform offset = btTransform::getIdentity();
      // The offset needs the scale as well: a centre of (0, 1, 0) at scale (1, 2, 1) lies at (0,
      // 2, 0) from the body's origin. The compound only points at the part shapes; the colliders
      // own them.
      offset.setOrigin(ToBullet(part->center * b.scale));
      compound->addChildShape(offset, part->impl_->shape.get());
    }
    shape = compound.get();
    b.shape = std::move(compound);
  }

  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
    info.m_startWorldTransform = ToBullet(body.transform().position(), body.transform().rotation());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setLinearVelocity(ToBullet(b.velocity));
    b.body->setAngularVelocity(ToBullet(b.angularVelocity));
    b.syncedPosition = body.transform().position();
    b.syncedRotation = body.transform().rotation();
  } else {
    b.body->setCollisionShape(shape);
  }
  // A body without parts has no collider to name, so queries skip it, and the zero filter below
  // keeps it out of every pair.
  b.body->setUserPointer(b.parts.empty() ? nullptr : b.parts.front());
  // Comes after the shape is set, which the inertia needs, and before addRigidBody, which treats
  // static and moving bodies differently by the flags set here.
  ApplySettings(body);
  // A Bullet body has a single filter, so the first part's stands for all of them.
  const Filter filter = b.parts.empty() ? Filter{0, 0} : b.parts.front()->impl_->filter;
  world->addRigidBody(b.body.get(), filter.group, filter.mask);
}

void PhysicsWorld::Impl::ApplySettings(Rigidbody& component) {
  Rigidbody::Impl& b = *component.impl_;
  const BodySettings s = WantedSettings(component, step);
  b.applied = s;
  btRigidBody& body = *b.body;
  const int kinds = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT;
  body.setCollisionFlags(body.getCollisionFlags() & ~kinds);
  if (s.isKinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    const btScalar mass = std::max(s.mass, kLeastMass);
    btVector3 inertia(0, 0, 0);
    // A btEmptyShape cannot compute an inertia. With the zero left here Bullet uses no inverse
    // inertia, so a body without parts moves but torque does not turn it.
    if (!b.parts.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
  }
  body.updateInertiaTensor();
  body.setDamping(DampingFor(s.drag, s.step), DampingFor(s.angularDrag, s.step));
  body.setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
  if (s.useGravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    // Bullet turns this acceleration into a force with the current mass, so it has to come after
    // setMassProps.
    body.setGravity(ToBullet(owner.gravity));
  } else {
    // Without the flag, addRigidBody and the world's setGravity would put the world's gravity back
    // on the body.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  // Bounds of 1 by 2 by 4 give a threshold of 0.5, half the thinnest side, and a sphere of radius
  // 0.4. Without continuous detection both stay 0, and a zero threshold turns the sweep off in
  // Bullet.
  btScalar ccd_radius = 0;
  if (s.continuousDetection && !b.parts.empty()) {
    btVector3 low, high;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    ccd_radius = 0.5f * (high - low)[(high - low).minAxis()];
  }
  // A step that moves the body further than its own half width is swept with a sphere inside it.
  body.setCcdMotionThreshold(ccd_radius);
  body.setCcdSweptSphereRadius(0.8f * ccd_radius);
  // A sleeping body would silently ignore the forces applied to it later.
  body.forceActivationState(DISABLE_DEACTIVATION);
}

// ---------------------------------------------------------------------------------------------- the step

void PhysicsWorld::Impl::Sync(bool before_step) {
  if (!world) return;
  if (owner.gravity != appliedGravity) {
    appliedGravity = owner.gravity;
    world->setGravity(ToBullet(appliedGravity));
  }
  // Bodies go first: a rebuild can take colliders over, and the pass below then sees who has an
  // object and who has a body.
  for (std::size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i], before_step);
  // Handled after the loop, because Remove and Add change the list being walked. Such a collider
  // joins again from scratch, since the change can affect its shape, its kind of object or its
  // body.
  std::vector<Collider*> changed;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    Collider& collider = *colliders[i];
    const Collider::Impl& c = *collider.impl_;
    if (collider.dimensions() != c.dimensions || collider.center != c.center ||
        collider.isTrigger != c.trigger || collider.filter.group != c.requested.group ||
        collider.filter.mask != c.requested.mask)
      changed.push_back(&collider);
    else if (c.object)
      SyncCollider(collider);
    else if (!c.body)
      MakeOwnObject(collider);  // its body went from a destructor
  }
  for (Collider* collider : changed) {
    // A volume that changes size keeps what is inside it: only what enters or leaves is reported.
    auto inside = std::move(collider->impl_->inside);
    Remove(*collider, true);
    Add(*collider);
    if (collider->isTrigger) collider->impl_->inside = std::move(inside);
  }
}

// Decides whose pose counts. A kinematic body follows its transform or moveTo; a dynamic body
// keeps Bullet's pose unless moveTo is set or the game changed the transform. A scale change or
// pending rebuild is handled in any pass, changed settings only before a step.
void PhysicsWorld::Impl::SyncBody(Rigidbody& body, bool before_step) {
  Rigidbody::Impl& b = *body.impl_;
  const engine::Transform& transform = body.transform();
  if (b.rebuild || !SameScale(LossyScale(transform.localToWorldMatrix()), b.scale) ||
      (before_step && WantedSettings(body, step) != b.applied))
    Rebuild(body);
  btRigidBody& bullet = *b.body;
  const glm::vec3 position = transform.position();
  const glm::quat rotation = transform.rotation();
  // Only the world transform is set for a kinematic body, not the interpolation pose, because
  // Bullet derives the velocity from their difference: 0.1 units over a step of 0.02 give 5 per
  // second. moveTo stays set until WriteBack puts it into the transform.
  if (b.applied.isKinematic) {
    // Bullet gives a kinematic body the velocity of its move over the step, so it pushes what it meets.
    bullet.setWorldTransform(ToBullet(b.moveTo.value_or(position), rotation));
  } else if (b.moveTo) {
    Teleport(bullet, *b.moveTo, ToGlm(bullet.getOrientation()));
    b.moveTo.reset();
  } else if (position != b.syncedPosition || rotation != b.syncedRotation) {
    Teleport(bullet, position, rotation);  // the game moved the transform
    b.syncedPosition = position;
    b.syncedRotation = rotation;
  }
  // The solver changes velocities during the step, so the earlier one is saved for VelocityOf.
  // Outside a step Bullet does not refresh the bounds by itself, and queries would look for the
  // body at its old place.
  if (before_step)
    b.contactVelocity = ToGlm(bullet.getLinearVelocity());
  else
    world->updateSingleAabb(&bullet);
}

namespace {

// Whether the object or any ancestor has moved (or the object changed parents) since `seen` was taken;
// brings `seen` up to date.
bool ChainMoved(const engine::Transform& transform, std::vector<PlacementLink>& seen) {
  bool moved = false;
  std::size_t depth = 0;
  // The walk goes on after the first difference, because the remaining links have to be brought up
  // to date too. An empty list, as on the first call, counts as moved.
  for (const engine::Transform* t = &transform; t; t = t->parent(), ++depth) {
    const PlacementLink now{&t->gameObject(), t->localPosition, t->localRotation, t->localScale};
    if (depth == seen.size()) {
      seen.push_back(now);
      moved = true;
    } else if (!(seen[depth] == now)) {
      seen[depth] = now;
      moved = true;
    }
  }
  // The chain got shorter: an object with two ancestors has 3 links, and after moving to the root
  // only 1, which may equal the old first link.
  if (seen.size() != depth) {
    seen.resize(depth);
    moved = true;
  }
  return moved;
}

}  // namespace

void PhysicsWorld::Impl::SyncCollider(Collider& collider) {
  Collider::Impl& c = *collider.impl_;
  if (!ChainMoved(collider.transform(), c.placedBy)) return;
  const glm::mat4 matrix = collider.transform().localToWorldMatrix();
  if (!SameScale(LossyScale(matrix), c.scale)) {
    FreeOwnObject(collider);
    MakeOwnObject(collider);
    return;
  }
  const glm::vec3 position(matrix * glm::vec4(collider.center, 1.0f));
  const glm::quat rotation = collider.transform().rotation();
  if (position == c.position && rotation == c.rotation) return;
  c.position = position;
  c.rotation = rotation;
  c.object->setWorldTransform(ToBullet(position, rotation));
  world->updateSingleAabb(c.object.get());
}

void PhysicsWorld::Impl::Step(double fixed_step) {
  if (!world) return;
  step = fixed_step;
  Sync(true);
  // No maximum of substeps: exactly one Bullet step of this length, no interpolation.
  world->stepSimulation(static_cast<btScalar>(fixed_step), 0, static_cast<btScalar>(fixed_step));
  WriteBack();
  GatherTriggers();
  GatherCollisions();
}

void PhysicsWorld::Impl::WriteBack() {
  // Parents first, so that a body under a moving body lands where it is.
  std::vector<std::pair<int, Rigidbody*>> order;
  order.reserve(bodies.size());
  for (Rigidbody* body : bodies) order.emplace_back(Depth(body->gameObject()), body);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, body] : order) {
    Rigidbody::Impl& b = *body->impl_;
    engine::Transform& transform = body->transform();
    if (b.applied.isKinematic) {
      if (b.moveTo) transform.SetPosition(*b.moveTo);
      b.moveTo.reset();
      // Bullet works out a kinematic body's velocity during the step, so it is known only now; a
      // dynamic body keeps the one saved by SyncBody.
      b.contactVelocity = ToGlm(b.body->getLinearVelocity());
    } else {
      const btTransform& pose = b.body->getWorldTransform();
      transform.SetPosition(ToGlm(pose.getOrigin()));
      transform.SetRotation(ToGlm(pose.getRotation()));
    }
    // Read back from the transform instead of taken from the pose: the value may be rounded on its
    // way through a parent's space, and SyncBody's exact comparison would take the difference for
    // a move by the game.
    b.syncedPosition = transform.position();
    b.syncedRotation = transform.rotation();
  }
}

// ------------------------------------------------------------------------------------------------ lookups

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object, int child) {
  // A body's user pointer names only its first part. The child index picks the real one, as
  // compound children were added in the order of parts; a negative index or one out of range falls
  // back to the first.
  auto* collider = static_cast<Collider*>(object->getUserPointer());
  if (!collider) return nullptr;
  const Rigidbody* body = collider->impl_->body;
  if (!body) return collider;
  const Rigidbody::Impl& b = *body->impl_;
  const bool compound = b.shape && b.shape->isCompound();
  if (compound && child >= 0 && static_cast<std::size_t>(child) < b.parts.size()) return b.parts[child];
  return b.parts.empty() ? nullptr : b.parts.front();
}

bool PhysicsWorld::Impl::IsVolume(const btCollisionObject* object) {
  return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

btCollisionObject* PhysicsWorld::Impl::ObjectOf(const Collider& collider) {
  const Collider::Impl& c = *collider.impl_;
  if (c.object) return c.object.get();
  return c.body ? c.body->impl_->body.get() : nullptr;
}

glm::vec3 PhysicsWorld::Impl::VelocityOf(const btCollisionObject* object) {
  const auto* collider = static_cast<const Collider*>(object->getUserPointer());
  if (!collider || !collider->impl_->body) return glm::vec3(0.0f);
  return collider->impl_->body->impl_->contactVelocity;
}

bool PhysicsWorld::Impl::Ignored(const btCollisionObject* a, const btCollisionObject* b) const {
  if (ignored.empty()) return false;
  const auto shapes_of = [](const btCollisionObject* object) {
    std::vector<const Collider*> shapes;
    const auto* collider = static_cast<const Collider*>(object->getUserPointer());
    if (!collider) return shapes;
    if (const Rigidbody* body = collider->impl_->body)
      shapes.assign(body->impl_->parts.begin(), body->impl_->parts.end());
    else
      shapes.push_back(collider);
    return shapes;
  };
  // The broadphase sees a body as one object, so a single ignored pair among the parts keeps the
  // two objects apart altogether.
  for (const Collider* x : shapes_of(a))
    for (const Collider* y : shapes_of(b))
      if (ignored.count(PairOf(x->instance_id(), y->instance_id()))) return true;
  return false;
}

}  // namespace physics
