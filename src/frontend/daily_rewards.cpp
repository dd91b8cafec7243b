#include "frontend/daily_rewards.h"

#include <cstdlib>
#include <string>

#include "frontend/round_trip_time.h"
#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"

namespace {
using P = ProfileLiterals;
}  // namespace

void DailyRewards::Start() {
  InitializeClock();
  debugTime = engine().profile().GetInt(P::DebugTime, 0) * kTicksPerHour;
  CheckRewards();
  onInitialize.Notify(false, "");
}

void DailyRewards::OnApplicationPause(bool paused) {
  if (paused) {
    CheckRewards();
    return;
  }
  ClockChanged();
}

// The player may have changed the device clock: read it again and tell the panel, whose tiles and claim
// button would otherwise show another day than the one a claim now pays.
void DailyRewards::ClockChanged() {
  InitializeClock();
  CheckRewards();
  onInitialize.Notify(false, "");
}

void DailyRewards::CheckRewards() {
  auto& profile = engine().profile();
  lastReward = profile.GetInt(P::LastReward, 0);
  const std::string stored = profile.GetString(P::LastRewardTime, "");
  if (stored.empty()) {
    availableReward = 1;
    return;
  }
  const std::optional<std::int64_t> parsed = ParseRoundTrip(stored, engine().clock().utcOffsetMinutes());
  if (!parsed) {
    // A damaged stamp must not lock the calendar: it counts as never claimed.
    engine().log().Write(" Last claim time \"" + stored + "\" is unreadable; treated as never claimed.");
    lastReward = 0;
    availableReward = 1;
    return;
  }
  lastRewardTime = *parsed;
  const std::int64_t elapsed = Clock() - lastRewardTime;
  const std::int64_t hours = elapsed / kTicksPerHour;
  engine().log().Write(" Last claim was " + std::to_string(hours) + " hours ago.");

  const std::int64_t days = std::llabs(hours) / 24;
  if (days == 0) {
    availableReward = 0;
  } else if (days == 1) {
    if (lastReward == static_cast<int>(rewards.size())) {
      availableReward = 1;
      lastReward = 0;
    } else {
      availableReward = lastReward + 1;
      engine().log().Write(" Player can claim prize " + std::to_string(availableReward));
    }
  } else {
    availableReward = 1;
    lastReward = 0;
    engine().log().Write(" Prize reset ");
  }
}

void DailyRewards::ClaimPrize() {
  if (availableReward >= 1) {
    const int day = availableReward;
    onClaimPrize.Notify(day);
    engine().log().Write(" Reward [" + RewardText(GetReward(day)) + "] Claimed!");
    auto& profile = engine().profile();
    profile.SetInt(P::LastReward, day);
    profile.SetString(P::LastRewardTime, FormatRoundTrip(Clock(), engine().clock().utcOffsetMinutes()));
    profile.SetInt(P::DebugTime, static_cast<int>(debugTime / kTicksPerHour));
  } else {
    engine().log().Write("Error! The player is trying to claim the same reward twice.");
  }
  CheckRewards();
}

std::int64_t DailyRewards::GetTimeDifference() const {
  return lastRewardTime + 24 * kTicksPerHour - Clock();
}

Reward DailyRewards::GetReward(int day) const {
  if (day < 1 || static_cast<std::size_t>(day) > rewards.size()) return {};
  return rewards[static_cast<std::size_t>(day - 1)];
}

void DailyRewards::Reset() {
  auto& profile = engine().profile();
  profile.DeleteKey(P::LastReward);
  profile.DeleteKey(P::LastRewardTime);
  profile.DeleteKey(P::DebugTime);
}
