#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/ui/widgets.h"

// A level's countdown: once a second of game time it takes one second off, shows what is left (seconds, or
// minutes:seconds), turns red under 30 seconds, and fails the mission when the time is up. It counts from
// when it is switched on (with its level), or from the briefing's OK when it waits for the condition. It
// stands still once the mission's outcome is decided.
class TimeScript : public engine::Behaviour {
 public:
  float TimerVal = 90;
  engine::Ref<ui::Text> TimerText;
  bool mm_ss = false;
  bool Stop = false;  // frozen: the value and the text stay as they are
  engine::Ref<engine::GameObject> TimerObj;
  bool shouldStartOnCondition = false;
  bool isOkPressed = false;
  int counter = 0;  // counts started so far
  float minutes = 0;
  float seconds = 0;

  void setisOkPressed() { isOkPressed = true; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Routine StartTIMER();
  engine::Routine TimeCounter();
  engine::Routine delayedLevelFail();

  // A value as the timer writes it: the shortest decimal that reads back the same (90, 45.5).
  static std::string Decimal(float value);
  // Minutes and seconds as "01:14"; negative parts keep their sign ("-01:-01").
  static std::string MinutesSeconds(float minutes, float seconds);

 private:
  bool Frozen() const;
};
