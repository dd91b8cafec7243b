/*
 * Funnels hits on one body part into the enemy's EnemyHealth and works out which of them earn a
 * headshot notice. OnShot and ApplyDamage only translate their arguments; Apply does the work for
 * both and calls AnnounceHeadshot when a player's hit turns a living enemy into a dead one. Two
 * flags carry state between calls: headShotState blocks a second announcement until the part is
 * enabled again, and notice_shown_ tells OnDisable whether this part's routine has left the text
 * up.
 */
#include "level/location_damage.h"

#include <string>

#include <glm/geometric.hpp>

#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/enemy_controller.h"
#include "platform/shooter/enemy_health.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/weapon.h"

namespace {

constexpr double kNoticeDelaySeconds = 0.01;

// Climbs the parents and puts each name in front, so a "Head" under "Spine" under "Enemy" reads
// "Enemy/Spine/Head" in the log.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace

// Null means either that no AI component is set or that its object has no EnemyHealth; Apply tests
// the two apart to log different messages.
shooter::EnemyHealth* LocationDamage::health() const {
  return AIComponent ? AIComponent->GetComponent<shooter::EnemyHealth>() : nullptr;
}

bool LocationDamage::enemyAlive() const {
  const shooter::EnemyHealth* hp = health();
  return hp && !hp->dead();
}

void LocationDamage::OnEnable() {
  headShotState = false;
}

void LocationDamage::OnDisable() {
  // A notice whose routine stops with this part would stay up for good.
  if (notice_shown_ && headShotText) headShotText->gameObject().SetActive(false);
  notice_shown_ = false;
}

void LocationDamage::OnShot(const shooter::ShotHit& hit) {
  const bool byPlayer = hit.shooter && hit.shooter->tag() == "Player";
  const glm::vec3 from = hit.shooter ? hit.shooter->transform().position() : hit.point - hit.direction;
  Apply(hit.damage,
        hit.weaponSlot == shooter::kKnifeSlot ? shooter::DamageKind::Melee : shooter::DamageKind::Bullet,
        hit.direction, from, hit.shooter, byPlayer);
}

void LocationDamage::ApplyDamage(float damage, const glm::vec3& attackDir, const glm::vec3& attackerPos,
                                 engine::GameObject* attacker, bool isPlayer, bool isExplosion) {
  Apply(damage, isExplosion ? shooter::DamageKind::Explosion : shooter::DamageKind::Bullet, attackDir,
        attackerPos, attacker, isPlayer);
}

void LocationDamage::Apply(float damage, shooter::DamageKind kind, const glm::vec3& attackDir,
                           const glm::vec3& attackerPos, engine::GameObject* attacker, bool isPlayer) {
  if (!AIComponent) {
    engine().log().Write("LocationDamage on " + PathOf(gameObject()) + ": no enemy AI component");
    return;
  }
  shooter::EnemyHealth* hp = health();
  if (!hp) {
    engine().log().Write("LocationDamage on " + PathOf(gameObject()) + ": the enemy has no hit points");
    return;
  }
  // The part's own position serves both as the damage point and as the near end of the range
  // check, not the exact spot the shot struck.
  const glm::vec3 here = transform().position();
  shooter::DamageInfo info{
      .amount = damage, .kind = kind, .point = here, .direction = attackDir, .attacker = attacker};
  // Damage from anyone but the player goes on unscaled and without the headshot flag, and can't
  // lead to an announcement.
  if (!isPlayer) {
    hp->ApplyDamage(info);
    return;
  }
  // A corpse's part announces nothing: only the hit that kills counts.
  const bool wasAlive = !hp->dead();
  // A hit of 25 on a part with multiplier 4 costs the enemy 100.
  info.amount = damage * damageMultiplier;
  info.headshot = !headShot.empty();
  // This must stay between the two readings of dead(): alive before and dead after is what marks
  // this hit as the killing one.
  hp->ApplyDamage(info);

  if (headShot.empty() || headShotState || !wasAlive || !hp->dead()) return;
  // The range limit is exclusive: at the default 15, a kill from 14.9 is announced and one from
  // exactly 15 is not.
  if (kind == shooter::DamageKind::Explosion || glm::distance(here, attackerPos) >= headShotRange) return;
  AnnounceHeadshot(attacker);
}

// sloMoKillChance is compared with a random draw, so 0.2 passes for draws up to 0.2. The draw
// comes before the look at the attacker, so it is spent even if the attacker has no
// FirstPersonPlayer to slow down.
void LocationDamage::AnnounceHeadshot(engine::GameObject* attacker) {
  headShotState = true;
  shooter::ClipAtPoint(engine(), headShot, transform().position(), headShotSound);
  StartCoroutine(Headshottext());
  // The draw is made for every announced headshot, so a seeded run plays out the same way.
  if (sloMoKillChance >= engine().random().Value())
    if (auto* player = attacker ? attacker->GetComponent<shooter::FirstPersonPlayer>() : nullptr)
      player->SlowMotion(bulletTimeScale, sloMoTime);
}

engine::Routine LocationDamage::Headshottext() {
  co_await engine::WaitForSeconds(kNoticeDelaySeconds);
  // The text is tested again after each wait, since the reference may have emptied in the
  // meantime.
  if (!headShotText) co_return;
  headShotText->gameObject().SetActive(true);
  notice_shown_ = true;
  co_await engine::WaitForSeconds(headShotTextSeconds);
  notice_shown_ = false;
  if (headShotText) headShotText->gameObject().SetActive(false);
}

void LocationDamage::OnCollisionEnter(const engine::Collision& collision) {
  if (!enemyAlive() || !collision.gameObject || !collision.collider) return;
  const auto* other = collision.gameObject->GetComponent<LocationDamage>();
  // enemyAlive() is also false for a part without hit points, so health() is tested first;
  // otherwise such a part would pass for a dead enemy's.
  if (!other || other == this || !other->health() || other->enemyAlive()) return;
  auto* mine = GetComponent<physics::Collider>();
  physics::PhysicsWorld* world = physics::PhysicsWorld::Of(engine());
  if (mine && world) world->IgnoreCollision(*collision.collider, *mine);
}
