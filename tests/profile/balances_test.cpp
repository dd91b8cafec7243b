/*
 * Checks the two stored balances, cash and coins, on new profiles and at the ends of the int
 * range. The balance functions are called without a profile argument, so each test creates its
 * TestWorld first and then inspects that world's profile directly.
 */
#include <climits>

#include <gtest/gtest.h>

#include "profile/coin_balance.h"
#include "profile/my_game_constants.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

TEST(CashBalance, FirstReadGrantsTenAndStoresItThenReadsTheStoredValue) {
  TestWorld w;
  EXPECT_EQ(MyGameConstants::getCash(), 10);
  EXPECT_EQ(w.profile->GetInt(MyGameConstants::cashPref, -1), 10);
  // A default of -1 tells a missing key from a stored one. This flag marks the grant as made, so a
  // later read returns the stored cash.
  EXPECT_EQ(w.profile->GetInt(MyGameConstants::defaultCash, -1), 1);
  w.profile->SetInt(MyGameConstants::cashPref, 35);
  EXPECT_EQ(MyGameConstants::getCash(), 35) << "the starting cash is granted once";
  EXPECT_EQ(MyGameConstants::cash, 35);
}

TEST(CashBalance, AddCashOnAFreshProfileGrantsTheStartingCashFirst) {
  TestWorld w;
  MyGameConstants::AddCash(200);
  // 10 granted plus 200 added; without the grant inside AddCash this would be 200.
  EXPECT_EQ(w.profile->GetInt(MyGameConstants::cashPref, -1), 210);
  EXPECT_EQ(w.profile->GetInt(MyGameConstants::defaultCash, -1), 1);
  EXPECT_EQ(MyGameConstants::getCash(), 210);
}

TEST(CashBalance, SetCashStoresANegativeValueUnchangedAndLeavesTheLastReadValue) {
  TestWorld w;
  MyGameConstants::getCash();
  MyGameConstants::SetCash(-40);
  EXPECT_EQ(w.profile->GetInt(MyGameConstants::cashPref, 0), -40);
  // The static holds what getCash last returned; SetCash writes to the profile alone.
  EXPECT_EQ(MyGameConstants::cash, 10);
  EXPECT_EQ(MyGameConstants::getCash(), -40);
}

TEST(CashBalance, AddingNearTheLimitHoldsAtTheLimitInsteadOfWrapping) {
  TestWorld w;
  MyGameConstants::getCash();
  MyGameConstants::SetCash(INT_MAX - 5);
  MyGameConstants::AddCash(100);
  EXPECT_EQ(MyGameConstants::getCash(), INT_MAX);
}

// Coins are kept under the XP key. Taking 10 from INT_MIN + 1 would overflow, so the result is
// held at INT_MIN.
TEST(CoinBalance, FreshProfileHoldsNoCoinsAndAddCoinsReturnsTheNewBalance) {
  TestWorld w;
  EXPECT_EQ(CoinBalance(), 0);
  EXPECT_EQ(AddCoins(100), 100);
  EXPECT_EQ(AddCoins(-30), 70);
  EXPECT_EQ(w.profile->GetInt(MyGameConstants::XP, -1), 70);
  w.profile->SetInt(MyGameConstants::XP, INT_MIN + 1);
  EXPECT_EQ(AddCoins(-10), INT_MIN) << "a spend never wraps a balance around";
}

}  // namespace
