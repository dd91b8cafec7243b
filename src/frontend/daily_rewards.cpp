/*
 * Decides which calendar day can be claimed by comparing the stored claim stamp with a clock that
 * reads now plus debugTime. CheckRewards derives lastReward, lastRewardTime and availableReward
 * from the profile; ClaimPrize notifies the listeners, stores the claim and runs CheckRewards
 * again. The clock must be set before elapsed time is measured, so Start and ClockChanged call
 * InitializeClock first.
 */
#include "frontend/daily_rewards.h"

#include <cstdlib>
#include <string>

#include "frontend/round_trip_time.h"
#include "platform/engine/engine.h"
#include "platform/engine/local_clock.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"

namespace {
using P = ProfileLiterals;
}  // namespace

void DailyRewards::Start() {
  InitializeClock();
  // The developer's shift of the calendar, in hours: one that would carry the calendar outside the clock's
  // years (a damaged value) reads as no shift.
  const std::int64_t hours = engine().profile().GetInt(P::DebugTime, 0);
  // The limit is found by division, so hours is checked before it is multiplied and the product
  // below cannot overflow.
  const std::int64_t most = engine::LocalClock::MaxTicks() / kTicksPerHour;
  if (hours < -most || hours > most) {
    engine().log().Write(" The stored DebugTime " + std::to_string(hours) +
                         " hours is beyond the clock's years; reads as 0.");
    debugTime = 0;
  } else {
    debugTime = hours * kTicksPerHour;
  }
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
  if (lastReward < 0 || static_cast<std::size_t>(lastReward) > rewards.size()) {
    engine().log().Write(" The stored LastReward " + std::to_string(lastReward) +
                         " is no day of the calendar; reads as 0.");
    lastReward = 0;
  }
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

  // Whole hours decide, cut toward zero: 23 h 59 min gives 0 days and nothing to claim, 24 to 47
  // hours give 1 and the next day, 48 hours give 2 and a new cycle.
  const std::int64_t days = std::llabs(hours) / 24;
  if (days == 0) {
    availableReward = 0;
  } else if (days == 1) {
    // After the last day the cycle wraps: with 5 rewards and lastReward 5, day 1 is offered and
    // lastReward goes to 0, so the panel shows no day as claimed.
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
    // The stamp includes debugTime, so the shift is stored with it; otherwise the stamp would lie
    // ahead of the clock after a restart.
    profile.SetInt(P::DebugTime, static_cast<int>(debugTime / kTicksPerHour));
  } else {
    engine().log().Write("Error! The player is trying to claim the same reward twice.");
  }
  // The stamp just written is 0 hours old, so this sets availableReward to 0 and a second press
  // lands in the branch above.
  CheckRewards();
}

std::int64_t DailyRewards::GetTimeDifference() const {
  return lastRewardTime + 24 * kTicksPerHour - Clock();
}

Reward DailyRewards::GetReward(int day) const {
  if (day < 1 || static_cast<std::size_t>(day) > rewards.size()) return {};
  return rewards[static_cast<std::size_t>(day - 1)];
}

// Removes the stored keys only; availableReward and lastReward follow on the next CheckRewards,
// which finds no stamp and offers day 1.
void DailyRewards::Reset() {
  auto& profile = engine().profile();
  profile.DeleteKey(P::LastReward);
  profile.DeleteKey(P::LastRewardTime);
  profile.DeleteKey(P::DebugTime);
}
