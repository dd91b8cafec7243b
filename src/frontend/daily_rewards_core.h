#pragma once

#include <cstdint>
#include <string>

#include "frontend/callback_list.h"
#include "platform/engine/component.h"

// The reward calendar's clock: the device's local time when the calendar starts, then moved on by the
// unscaled frame time each frame. The device clock only jumps when it is set (on a phone, in the settings
// while the game is in the background); a jump is taken like a return from the background.
class DailyRewardsCore : public engine::Behaviour {
 public:
  // Local time in 100 ns ticks since 0001-01-01 00:00.
  std::int64_t now = 0;
  bool isInitialized = false;
  // Told once the clock is set: (error, errorMessage).
  CallbackList<bool, const std::string&> onInitialize;

  void Update() override;

 protected:
  // Reads the device's local time into `now`.
  void InitializeClock();
  // The device clock has been set since the calendar last read it.
  virtual void ClockChanged() {}
};
