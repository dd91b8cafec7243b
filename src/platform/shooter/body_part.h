#pragma once

#include "platform/engine/component.h"
#include "platform/shooter/damage.h"

namespace shooter {

// A hit collider of an enemy ("Head", "Body"): a shot that strikes it hands the weapon's damage, times the
// part's multiplier, to the Damageable of the nearest ancestor. Shots find it only as a ShotReceiver, so the
// game may put its own receiver in its place.
class BodyPart : public engine::Component, public ShotReceiver {
 public:
  float multiplier = 1.0f;  // EnemySpec::headMultiplier or bodyMultiplier
  bool head = false;        // hits here are headshots

  void OnShot(const ShotHit& hit) override;
};

}  // namespace shooter
