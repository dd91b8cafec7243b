#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace shooter {
class EnemyController;
}

// An alert zone: when the player walks into its trigger, the enemies and objects it holds back show (and
// act) at once, and the zone removes itself. A zone of a level that keeps the player in place from here on
// also takes the movement stick away and, two frames later, brings the look area up.
class AIAlert : public engine::Behaviour {
 public:
  bool isPlayerFixed = false;
  std::vector<engine::Ref<shooter::EnemyController>> enemiesToWake;
  std::vector<engine::Ref<engine::GameObject>> ObjectsToEnable;

  void OnTriggerEnter(engine::Collider& other) override;
  void AlertEnemies();
  engine::Routine DelayedTutorialOff();

 private:
  bool alerted_ = false;
};
