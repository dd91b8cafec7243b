#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

class LevelHandler;

// The scripted gun pickup of the first levels (a pickup tagged "gun"): the pistol on level 1 (which also
// brings up the crosshair and turns the health counter into the kill counter), the AK47 on level 2 and the
// shotgun on level 3 (kept on the back: the weapon in hand stays). Once, and only for the player.
class PickUpHandler : public engine::Behaviour {
 public:
  engine::Ref<LevelHandler> levelHandler;           // level data; nothing reads it
  engine::Ref<engine::GameObject> SpawnNextObject;  // shown after the pickup
  engine::Ref<engine::GameObject> SoundManager;     // its audio source plays the pickup sound

  void OnTriggerEnter(engine::Collider& other) override;
  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
};
