#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

// A one-way flight: when it starts, the object moves along the curve through the first four path points
// (start at point 0, end at point 3, point 2 steering out of the start and point 1 into the end) for Delay
// seconds, facing along its way on the screen, and is removed a tenth of a second after it arrives.
class BezierAnimationCustom : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> pathpoints;
  // Duration of the move, in seconds.
  float Delay = 1;
  // The flight runs on unscaled time (coins flying over a dialog whose world is frozen).
  bool ignoreTimeScale = false;

  void Start() override;
  void MoveObject();
  void DestoryObejct();

 private:
  engine::Routine RemoveAfterArrival();
};
