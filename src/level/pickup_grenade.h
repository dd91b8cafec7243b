#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

// A grenade lying in the level (often inside a crate): the player walking into it takes it, and the
// grenade-throw button comes up. Once, and only for the player; every entry is logged.
class PickupGrenade : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> granadeButton;
  // Grenades added to what the player carries.
  int grenades = 1;

  void OnTriggerEnter(engine::Collider& other) override;
  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
};
