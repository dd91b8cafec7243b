#pragma once

#include <vector>

#include "level/checkpoint.h"
#include "level/game_event.h"
#include "level/look_at_target_controller.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

// The checkpoint route: one checkpoint shows at a time, in route order, with the arrow pointing at it;
// reaching it shows the next, and reaching the last hides it and the arrow.
class CheckpointController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Checkpoint>> CheckpointsList;
  engine::Ref<LookAtTargetController> Arrow;
  engine::Ref<Checkpoint> CurrentCheckpoint;
  int CheckpointId = 0;

  void Start() override;
  void OnDestroy() override;
  void SetCurrentCheckpoint(Checkpoint& checkpoint);
  // The current checkpoint was reached.
  void CheckpointActivated();

 private:
  void LeaveCurrent();

  GameEvent<>::Id listener_ = 0;
};
