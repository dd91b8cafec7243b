#include "frontend/daily_rewards_core.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/engine.h"
#include "platform/engine/local_clock.h"

void DailyRewardsCore::InitializeClock() {
  now = engine().clock().NowTicks();
  isInitialized = true;
}

void DailyRewardsCore::Update() {
  if (!isInitialized) return;
  now += static_cast<std::int64_t>(
      std::llround(engine().time().unscaledDeltaTime * static_cast<double>(engine::kTicksPerSecond)));
  // Both clocks run with the frames, so they part only when the device clock is set (or, by rounding,
  // after days of play, when reading it again is just as right).
  if (std::llabs(engine().clock().NowTicks() - now) > engine::kTicksPerSecond) ClockChanged();
}
