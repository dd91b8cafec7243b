#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class LevelModel;

// The landing zone: the descending body (tagged "Heli") entering its trigger ends the landing, as does the
// skip button. The level model on the zone's object or its nearest ancestor ends it (once).
class DestinationTriggered : public engine::Behaviour {
 public:
  enum class TriggerType { OnGroundReached = 0 };
  TriggerType type = TriggerType::OnGroundReached;

  void OnTriggerEnter(engine::Collider& other) override;
  void Triggered();
  // The skip button.
  void skipLanding();

 private:
  LevelModel* Level() const;
};

// The level's ground: the descending body touching it ends the landing through the landing zone.
class handleTerrain : public engine::Behaviour {
 public:
  engine::Ref<DestinationTriggered> landingtrigger;

  void OnCollisionEnter(const engine::Collision& collision) override;
};
