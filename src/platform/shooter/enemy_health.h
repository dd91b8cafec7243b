#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/shooter/damage.h"

namespace shooter {

// An enemy's hit points. Damage lowers them; the hit that takes them to zero kills the enemy, and the death
// is announced exactly once, however many hits land in the same step. Damage to a dead enemy is ignored.
class EnemyHealth : public engine::Component, public Damageable {
 public:
  using DeathListener = std::function<void(EnemyHealth&)>;
  using DamageListener = std::function<void(EnemyHealth&, const DamageInfo&)>;

  float maxHitPoints = 100.0f;  // EnemySpec::hitPoints

  // Lowers the hit points, tells the damage listeners, and on the killing hit the death listeners.
  void ApplyDamage(const DamageInfo& damage) override;
  bool dead() const override { return dead_; }
  float hitPoints() const;
  // The last hit that counted (the killing one once dead: its headshot flag, its attacker).
  const DamageInfo& lastDamage() const { return last_damage_; }
  // How many hits have counted so far: a shot compares it before and after to learn whether it did damage.
  int hitsTaken() const { return hits_taken_; }

  // Listeners are called in the order they were added. Holders that may go before the enemy capture a Ref.
  void AddDeathListener(DeathListener listener) { death_listeners_.push_back(std::move(listener)); }
  void AddDamageListener(DamageListener listener) { damage_listeners_.push_back(std::move(listener)); }

 private:
  float taken_ = 0.0f;
  int hits_taken_ = 0;
  bool dead_ = false;
  DamageInfo last_damage_;
  std::vector<DeathListener> death_listeners_;
  std::vector<DamageListener> damage_listeners_;
};

}  // namespace shooter
