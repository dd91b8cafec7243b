#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

// Hides one list of objects and shows another when this object is shown (each at once or after its own
// delay of game time), and can show the second list when this object is hidden. A delay still waiting when
// the object is hidden is dropped, so showing it again never runs two delays of one list.
class TurnIt : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> TurnItOff;
  float offtimer = 0;
  bool TurnItOffOnEnable = false;
  std::vector<engine::Ref<engine::GameObject>> TurnItOn;
  float ontimer = 0;
  bool TurnItOnOnEnable = false;
  bool TurnItOnOnDisable = false;

  void OnEnable() override;
  void OnDisable() override;
  void TurnitOff();
  void TurnitOn();
  engine::Routine TurnItOffAfterDelay();
  engine::Routine TurnItOnAfterDelay();

 private:
  void StopDelays();
  engine::RoutineHandle off_delay_;
  engine::RoutineHandle on_delay_;
};
