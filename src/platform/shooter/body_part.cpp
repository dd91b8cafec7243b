/*
 * Turns a shot into a bullet damage call that keeps the hit's point, direction and shooter; a part
 * that finds no Damageable ignores the shot.
 */
#include "platform/shooter/body_part.h"

#include "platform/engine/game_object.h"

namespace shooter {

void BodyPart::OnShot(const ShotHit& hit) {
  Damageable* owner = FindInParents<Damageable>(&gameObject());
  if (!owner) return;
  owner->ApplyDamage({.amount = hit.damage * multiplier,
                      .kind = DamageKind::Bullet,
                      .point = hit.point,
                      .direction = hit.direction,
                      .attacker = hit.shooter,
                      .headshot = head});
}

}  // namespace shooter
