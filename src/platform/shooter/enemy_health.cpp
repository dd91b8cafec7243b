#include "platform/shooter/enemy_health.h"

#include <algorithm>

namespace shooter {

float EnemyHealth::hitPoints() const {
  return std::max(0.0f, maxHitPoints - taken_);
}

void EnemyHealth::ApplyDamage(const DamageInfo& damage) {
  // `!(amount > 0)` also turns away NaN.
  if (dead_ || !(damage.amount > 0.0f)) return;
  taken_ += damage.amount;
  ++hits_taken_;
  last_damage_ = damage;
  // Settled before anyone is told, so a listener that deals more damage cannot kill the enemy twice.
  dead_ = taken_ >= maxHitPoints;
  // Copies: a listener may add listeners.
  const auto on_damage = damage_listeners_;
  for (const auto& listener : on_damage) listener(*this, damage);
  if (!dead_) return;
  const auto on_death = death_listeners_;
  for (const auto& listener : on_death) listener(*this);
}

}  // namespace shooter
