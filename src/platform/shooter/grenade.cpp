/*
 * Carries a grenade from the throw to the blast. ThrowGrenade spawns a GrenadeBlueprint just ahead
 * of the eye, then exempts the thrower's colliders and sets the velocity on the spawned object.
 * Grenade::Update burns the fuse and calls Explode, which hands the grenade's position to Blast.
 * Blast works in two passes: it gathers one target per Damageable from the overlapped shapes, then
 * applies the damage, so distance and cover are settled before any damage is dealt. The resulting
 * Explosion goes to onExplode.
 */
#include "platform/shooter/grenade.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/clip_at_point.h"
#include "platform/shooter/damage.h"

namespace shooter {
namespace {

// Rays stopping this close to their target count as reaching it (a shape's surface, rounding).
constexpr float kReachSlack = 0.05f;

// Walks up the parents from the object itself, so the root counts as within itself and a null
// object is within nothing.
bool IsWithin(const engine::GameObject* object, const engine::GameObject* root) {
  for (const engine::GameObject* o = object; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Where the object's solid shape is centred in the world (its position when it has none).
glm::vec3 ShapeCentre(const engine::GameObject& object) {
  for (const auto& component : object.components()) {
    const auto* collider = dynamic_cast<const physics::Collider*>(component.get());
    // The first solid collider in component order decides. Its centre is in local space, so w = 1
    // lets the object's translation apply as well as its rotation and scale.
    if (collider && !collider->isTrigger)
      return glm::vec3(object.transform().localToWorldMatrix() * glm::vec4(collider->center, 1.0f));
  }
  return object.transform().position();
}

// Whether level geometry stands between the blast and `point`. The target's own static shape (a crate) does
// not shield it.
bool Shielded(const physics::PhysicsWorld& world, const glm::vec3& centre, const glm::vec3& point,
              const Damageable* target) {
  const glm::vec3 offset = point - centre;
  const float distance = glm::length(offset);
  // A point at the centre has no direction to cast along; returning here also keeps the division
  // below away from zero.
  if (distance <= kReachSlack) return false;
  const auto hit = world.Raycast(centre, offset / distance, distance, kBlastCoverFilter);
  // With the point 4 m away, a hit at 3.97 m counts as having reached it, while one at 3.5 m is an
  // obstacle.
  if (!hit || hit->distance >= distance - kReachSlack) return false;
  // Plain geometry has no Damageable above it, so the lookup differs from the target, which Blast
  // has already checked for null, and the hit shields.
  return FindInParents<Damageable>(hit->gameObject) != target;
}

}  // namespace

Explosion Blast(const physics::PhysicsWorld& world, const glm::vec3& centre, const GrenadeSpec& tuning,
                engine::GameObject* attacker, const engine::GameObject* source) {
  Explosion explosion{.time = world.engine().time().time, .position = centre, .radius = tuning.radius};
  // The falloff divides by the radius, so an empty blast is reported here with nothing damaged.
  if (tuning.radius <= 0.0f) return explosion;

  // Each Damageable once, at the nearest of its exposed shapes, in the order the overlap found them.
  struct Target {
    Damageable* damageable;
    glm::vec3 point;
    float distance;
  };
  std::vector<Target> targets;
  for (engine::GameObject* object : world.OverlapSphere(centre, tuning.radius, kBlastFilter)) {
    if (!object || (source && IsWithin(object, source))) continue;
    Damageable* damageable = FindInParents<Damageable>(object);
    if (!damageable) continue;
    const glm::vec3 point = ShapeCentre(*object);
    const float distance = glm::length(point - centre);
    // The distance is to the shape's centre: a large shape that merely pokes into the sphere takes
    // nothing. Keeping it strictly below the radius also keeps the damage factor above zero.
    if (distance >= tuning.radius || Shielded(world, centre, point, damageable)) continue;
    // A closer shape overwrites the entry in place, which preserves the order of discovery; at
    // equal distances the first one found stays.
    auto known = std::find_if(targets.begin(), targets.end(),
                              [&](const Target& t) { return t.damageable == damageable; });
    if (known == targets.end())
      targets.push_back({damageable, point, distance});
    else if (distance < known->distance)
      *known = {damageable, point, distance};
  }

  for (const Target& target : targets) {
    // Read before the damage, so a Damageable that was already dead counts as damaged but not as
    // killed.
    const bool was_alive = !target.damageable->dead();
    // A shape centred exactly on the blast has no direction of its own and is pushed straight up
    // instead of dividing by zero.
    const glm::vec3 direction =
        target.distance > 0.0f ? (target.point - centre) / target.distance : glm::vec3(0, 1, 0);
    // With damage 150 and radius 6, a target 2 m away takes 150 * (1 - 2/6) = 100.
    target.damageable->ApplyDamage(DamageInfo{.amount = tuning.damage * (1.0f - target.distance / tuning.radius),
                                              .kind = DamageKind::Explosion,
                                              .point = target.point,
                                              .direction = direction,
                                              .attacker = attacker});
    ++explosion.damaged;
    if (was_alive && target.damageable->dead()) ++explosion.killed;
  }
  return explosion;
}

void Grenade::Update() {
  burnt_ += engine().time().deltaTime;
  // A hair of slack: float fuse lengths and summed frame times land a rounding error past the frame they
  // belong to.
  if (fuseLeft() <= 1e-6) Explode();
}

void Grenade::Explode() {
  // Explode can be called from outside as well as by the fuse. The flag is set before the blast,
  // so a call made while damage is being applied returns at once.
  if (exploded_) return;
  exploded_ = true;
  const glm::vec3 centre = transform().position();
  const physics::PhysicsWorld* world = physics::PhysicsWorld::Of(engine());
  // The grenade's own object is excluded from the blast, but the thrower is passed only as the
  // attacker and can be hurt. Without a physics world the explosion is still reported, with zero
  // counts.
  const Explosion explosion =
      world ? Blast(*world, centre, tuning, thrower.get(), &gameObject())
            : Explosion{.time = engine().time().time, .position = centre, .radius = tuning.radius};
  ClipAtPoint(engine(), {"grenade_explosion"}, centre);
  engine().Destroy(gameObject());
  if (onExplode) onExplode(explosion);
}

engine::Blueprint GrenadeBlueprint(const GrenadeSpec& tuning, const glm::vec3& position,
                                   engine::Ref<engine::GameObject> thrower,
                                   std::function<void(const Explosion&)> on_explode) {
  const float radius = tuning.bodyRadius;
  // The component builders capture by value, since they may run after this function and its
  // reference parameters are gone.
  engine::Blueprint blueprint{.name = "Grenade", .position = position};
  blueprint.components = {
      [radius](engine::GameObject& o) {
        auto& ball = o.AddComponent<physics::SphereCollider>();
        ball.radius = radius;
        ball.filter = physics::DefaultFilter(physics::kDynamic);
      },
      [tuning](engine::GameObject& o) {
        auto& body = o.AddComponent<physics::Rigidbody>();
        body.mass = tuning.mass;
        body.continuousDetection = true;
      },
      [radius](engine::GameObject& o) {
        auto& look = o.AddComponent<render::MeshRenderer>();
        look.shape = render::Shape::Sphere;
        // Size is a full width, so a body radius of 0.07 gives a ball 0.14 across, matching the
        // collider.
        look.size = glm::vec3(2.0f * radius);
        look.material = render::Material::Metal;
      },
      [tuning, thrower, on_explode = std::move(on_explode)](engine::GameObject& o) {
        auto& grenade = o.AddComponent<Grenade>();
        grenade.tuning = tuning;
        grenade.thrower = thrower;
        // Copied rather than moved, so the builder keeps its callback for another build.
        grenade.onExplode = on_explode;
      },
  };
  return blueprint;
}

engine::GameObject* ThrowGrenade(engine::Engine& engine, const GrenadeSpec& tuning, const glm::vec3& origin,
                                 const glm::vec3& direction, engine::GameObject* thrower,
                                 std::function<void(const Explosion&)> on_explode) {
  physics::PhysicsWorld* world = physics::PhysicsWorld::Of(engine);
  if (!world) {
    engine.log().Write("Grenade: no physics in this scene, nothing thrown");
    return nullptr;
  }
  // The direction need not have unit length, but it must not be zero.
  const glm::vec3 view = glm::normalize(direction);
  // A few of its own widths ahead of the eye, but on this side of a wall the thrower stands against.
  float ahead = 4.0f * tuning.bodyRadius;
  // The ray runs one radius past the spawn point to cover the ball's front. With a radius of 0.07
  // it reaches 0.35; a wall at 0.2 puts the centre at 0.13, and one nearer than 0.07 puts it at
  // the eye.
  if (const auto wall = world->Raycast(origin, view, ahead + tuning.bodyRadius, kBlastCoverFilter, thrower))
    ahead = std::max(0.0f, wall->distance - tuning.bodyRadius);
  engine::GameObject& grenade =
      engine.Spawn(GrenadeBlueprint(tuning, origin + view * ahead, thrower, std::move(on_explode)));
  // Collision pairs need the real colliders, so this has to follow the spawn.
  if (auto* ball = grenade.GetComponent<physics::Collider>(); ball && thrower)
    for (physics::Collider* own : thrower->GetComponentsInChildren<physics::Collider>(true))
      world->IgnoreCollision(*ball, *own);
  // The upward part is along world y, whatever the view: a level throw at 14 with 3 upwards leaves
  // about 12 degrees above the horizon.
  if (auto* body = grenade.GetComponent<physics::Rigidbody>())
    body->SetVelocity(view * tuning.throwSpeed + glm::vec3(0.0f, tuning.upSpeed, 0.0f));
  return &grenade;
}

}  // namespace shooter
