#pragma once

#include <cstdint>
#include <vector>

#include "frontend/callback_list.h"
#include "frontend/daily_rewards_core.h"
#include "frontend/reward.h"

// The reward calendar's cycle and its persistence. The player may claim the next day once a day: a claim
// 24 to 48 hours after the last one gives the next day, a longer pause or the end of the list starts again
// at day 1. The last claim is stored as "LastReward" (its day) and "LastRewardTime" (round-trip text).
class DailyRewards : public DailyRewardsCore {
 public:
  static constexpr std::int64_t kTicksPerHour = 3600LL * 10'000'000;

  // The cycle: day d is entry d - 1; its length is the number of days.
  std::vector<Reward> rewards;
  // Local ticks of the last claim.
  std::int64_t lastRewardTime = 0;
  // Day that can be claimed now; 0 = none.
  int availableReward = 0;
  // Day claimed last in the current cycle; 0 = none.
  int lastReward = 0;
  // Closing the reward pop-up leaves the calendar open.
  bool keepOpen = false;
  // Told the day on every claim, before anything is stored.
  CallbackList<int> onClaimPrize;
  // Offset added to the clock by the test tools, in ticks (whole hours when stored).
  std::int64_t debugTime = 0;

  void Start() override;
  // Back from the background the device clock is read again and the panel redrawn.
  void OnApplicationPause(bool paused) override;

  void CheckRewards();
  void ClaimPrize();
  // Time left until the next day can be claimed, in ticks (zero or less: now).
  std::int64_t GetTimeDifference() const;
  // The reward of `day` (from 1); an empty reward for a day the list does not have.
  Reward GetReward(int day) const;
  // Test tool: forgets every claim.
  void Reset();

 protected:
  void ClockChanged() override;

 private:
  std::int64_t Clock() const { return now + debugTime; }
};
