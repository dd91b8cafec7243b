/*
 * Pays coins into the balance and words the amount gained, keeping a running total while the same
 * animation stays up.
 */
#include "frontend/coins_paid.h"

#include "platform/ui/widgets.h"
#include "profile/coin_balance.h"
#include "profile/saturating_add.h"

int PayCoins(int coins) {
  const int before = CoinBalance();
  return AddCoins(coins) - before;
}

std::string CoinsPaidText(int coins) {
  std::string text = "+";
  text += std::to_string(coins);  // appended: g++ 12 at -O3 misreads "+" + std::to_string as an overflow
  return text;
}

void CoinsPaidLine::Paid(const engine::Ref<engine::GameObject>& animation, int coins, double now,
                         double showsFor) {
  // A payout at 5 seconds shown for 2 ends at 7: one at 6 adds up, one at exactly 7 starts a new
  // total.
  const bool stillUp = shown_ && shown_ == animation && now < until_;
  total_ = stillUp ? SaturatingAdd(total_, coins) : coins;
  shown_ = animation;
  until_ = now + showsFor;
  if (!animation) return;
  if (engine::GameObject* line = animation->Find("amount"))
    if (auto* text = line->GetComponent<ui::Text>()) text->text = CoinsPaidText(total_);
}
