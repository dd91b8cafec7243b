#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

// A prop of the collection level: the player walking into it collects it (once, however many of the
// player's shapes touch it in one step), and the eighth prop completes the mission.
class Level2Props : public engine::Behaviour {
 public:
  // The object whose audio source plays the pickup sound.
  engine::Ref<engine::GameObject> SoundManager;

  void OnTriggerEnter(engine::Collider& other) override;
  bool collected() const { return collected_; }

 private:
  bool collected_ = false;
};
