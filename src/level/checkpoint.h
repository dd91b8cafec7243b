#pragma once

#include "level/game_event.h"
#include "platform/engine/component.h"

// A point of the checkpoint route: the player walking into its trigger raises CheckpointActivated.
// Only the player: an enemy wandering through must not move the player's route on.
class Checkpoint : public engine::Behaviour {
 public:
  GameEvent<> CheckpointActivated;

  void OnTriggerEnter(engine::Collider& other) override;
};
