#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

// Adds `coins` to the balance and returns what the balance actually gained (less than offered when the
// balance is at its ceiling): the amount a payout tells the player.
int PayCoins(int coins);

// "+N", the way a payout shows what it paid.
std::string CoinsPaidText(int coins);

// The "+N" line of a coin animation (its text child "amount"). Payouts that land while the animation is
// still up from an earlier one add up, so the line always matches what the balance gained meanwhile.
class CoinsPaidLine {
 public:
  // `animation` has just been shown, or shown again, by a payout of `coins` at game time `now`; it stays up
  // for `showsFor` seconds.
  void Paid(const engine::Ref<engine::GameObject>& animation, int coins, double now, double showsFor);
  // The animation was hidden before its time: the next payout starts a new total.
  void Reset() { shown_ = {}; }

 private:
  engine::Ref<engine::GameObject> shown_;
  int total_ = 0;
  double until_ = 0;
};
