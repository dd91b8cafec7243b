/*
 * Reads the current balance, keeps it and writes it to the label.
 */
#include "frontend/total_coinshandler.h"

#include <string>

#include "profile/coin_balance.h"

void TotalCoinshandler::Refresh() {
  totalCoins = CoinBalance();
  if (totalCoinsText) totalCoinsText->text = std::to_string(totalCoins);
}
