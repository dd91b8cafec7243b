#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

// A general prop counter of a level: the level's content calls PropCollected for each prop and
// AllPropsCollected when the last is in.
class LevelHandler : public engine::Behaviour {
 public:
  int CollectedProps = 0;
  int TotalPropsToBeCollected = 0;
  bool levelCompleteAfterPropsCollection = false;
  // Shown when all props are in and the level goes on.
  engine::Ref<engine::GameObject> SpawnNext;
  engine::Ref<engine::GameObject> SoundManager;

  void PropCollected();
  void AllPropsCollected();
  void SpawnEnemy() {}
};
