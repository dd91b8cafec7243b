#pragma once

#include "platform/engine/blueprint.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/shooter/damage.h"

// A crate that breaks when one of the player's shots strikes it: a broken copy takes its place for 2
// seconds, the item it held shows, and the crate is gone. It breaks once, however many pellets of a
// shotgun blast strike it.
class Destructible : public engine::Behaviour, public shooter::ShotReceiver {
 public:
  engine::Blueprint destroyedVersion;       // the broken crate
  engine::Ref<engine::GameObject> grenade;  // shown by the break
  engine::Ref<engine::GameObject> newBox;   // the broken copy the break made

  void OnShot(const shooter::ShotHit& hit) override;
  void DoTheMagic();
  bool broken() const { return broken_; }

 private:
  bool broken_ = false;
};

// On the broken copy: hides and removes it `seconds` after it appears. It runs on the copy, which outlives
// the crate it replaced.
class BrokenCrate : public engine::Behaviour {
 public:
  double seconds = 2.0;
  void Start() override;
  engine::Routine destroyNewBox();
};
