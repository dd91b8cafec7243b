/*
 * Does the ammunition sums of a single weapon and resolves single rays of a shot. A shot takes a
 * direction from SpreadDirection() for each ray and passes it to CastShotRay(), which casts it,
 * delivers the hit and reports what came of it. The report compares the target's state before and
 * after delivery, because a ShotReceiver decides for itself what the hit does.
 */
#include "platform/shooter/weapon.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/damage.h"
#include "platform/shooter/enemy_health.h"

namespace shooter {

int Weapon::RoundsToReload() const {
  if (!usesAmmo()) return 0;
  // A clip of 7 out of 10 with 2 spare gets 2, not 3. A clip above clipSize gives 0, and a
  // negative spare counts as 0, which keeps the clamp's bounds in order.
  return std::clamp(tuning.clipSize - clip, 0, std::max(spare, 0));
}

int Weapon::Reload() {
  const int rounds = RoundsToReload();
  clip += rounds;
  spare -= rounds;
  return rounds;
}

int Weapon::AddSpare(int rounds) {
  if (!usesAmmo() || rounds <= 0) return 0;
  // With 290 spare of at most 300, an offer of 30 adds 10; a spare already over the limit adds 0
  // and is not cut back.
  const int added = std::clamp(tuning.maxSpare - spare, 0, rounds);
  spare += added;
  return added;
}

glm::vec3 SpreadDirection(const glm::vec3& forward, float degrees, engine::Random& random) {
  const glm::vec3 ahead = glm::normalize(forward);
  if (degrees <= 0.0f) return ahead;
  // Two axes across the view; any reference not parallel to it will do.
  const glm::vec3 reference = std::abs(ahead.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 across = glm::normalize(glm::cross(ahead, reference));
  const glm::vec3 other = glm::cross(ahead, across);
  // The square root spreads the rays evenly over the cone's opening instead of bunching them at its axis.
  const float off = glm::radians(degrees) * std::sqrt(random.Value());
  const float around = glm::two_pi<float>() * random.Value();
  // The sine and cosine weights keep the result at angle `off` from the axis, since `across` and
  // `other` are unit vectors at right angles to it.
  return glm::normalize(std::cos(off) * ahead +
                        std::sin(off) * (std::cos(around) * across + std::sin(around) * other));
}

RayOutcome CastShotRay(const physics::PhysicsWorld& world, const glm::vec3& origin,
                       const glm::vec3& direction, const WeaponSpec& tuning, engine::GameObject& shooter) {
  RayOutcome outcome;
  const auto hit =
      world.Raycast(origin, direction, tuning.range, physics::DefaultFilter(physics::kRay), &shooter);
  if (!hit || !hit->gameObject) return outcome;
  outcome.point = hit->point;
  outcome.normal = hit->normal;
  outcome.object = hit->gameObject;

  Damageable* damageable = FindInParents<Damageable>(hit->gameObject);
  // Read before the hit is delivered; afterwards a fresh kill would look the same as a ray into a
  // body already dead.
  const bool was_alive = damageable && !damageable->dead();
  // Whether the ray hurt an enemy shows in the enemy's count of hits, whoever took the shot on its way.
  const auto* enemy = dynamic_cast<const EnemyHealth*>(damageable);
  const int enemy_hits_before = enemy ? enemy->hitsTaken() : 0;
  // A receiver takes precedence over the Damageable and gets the raw damage, so the hit is not
  // applied a second time here.
  if (ShotReceiver* receiver = FindInParents<ShotReceiver>(hit->gameObject)) {
    receiver->OnShot(ShotHit{.object = hit->gameObject,
                             .point = hit->point,
                             .normal = hit->normal,
                             .direction = direction,
                             .distance = hit->distance,
                             .damage = tuning.damage,
                             .weaponSlot = tuning.slot,
                             .shooter = &shooter});
  } else if (damageable) {
    damageable->ApplyDamage(DamageInfo{.amount = tuning.damage,
                                       .kind = tuning.melee ? DamageKind::Melee : DamageKind::Bullet,
                                       .point = hit->point,
                                       .direction = direction,
                                       .attacker = &shooter});
  } else {
    outcome.struck = RayOutcome::Struck::World;
    return outcome;
  }
  outcome.struck = RayOutcome::Struck::Target;
  outcome.kill = was_alive && damageable->dead();
  // Without a new hit, lastDamage() would still describe an earlier one, and its headshot would be
  // credited to this ray.
  if (enemy && enemy->hitsTaken() > enemy_hits_before) {
    outcome.enemyHit = true;
    outcome.headshot = enemy->lastDamage().headshot;
  }
  return outcome;
}

}  // namespace shooter
