/*
 * Keeps the balance in the current engine's profile, with no copy here; each sum goes through
 * SaturatingAdd before it is stored.
 */
#include "profile/coin_balance.h"

#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"
#include "profile/saturating_add.h"

int CoinBalance() {
  return engine::Engine::current().profile().GetInt(MyGameConstants::XP, 0);
}

int AddCoins(int delta) {
  const int balance = SaturatingAdd(CoinBalance(), delta);
  engine::Engine::current().profile().SetInt(MyGameConstants::XP, balance);
  return balance;
}
