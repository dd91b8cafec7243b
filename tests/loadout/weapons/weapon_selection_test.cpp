/*
 * Checks the weapon screen from opening to mission start: browsing, buying, selecting, and the
 * supplies store that opens on top of it. The fixture lets a test prepare the profile first, and
 * Open then starts the game and finds the screen object, so anything that should affect the first
 * display must be written before that call. The screen keeps its own position and cash label
 * between showings, and several tests depend on when those are refreshed.
 */
#include <string>

#include <gtest/gtest.h>

#include "loadout/weapon_selection_script.h"
#include "profile/my_game_constants.h"
#include "scenes/menu_world.h"

namespace {

using menu_testing::MenuWorld;

// The menu on a profile prepared before the start, with the weapon screen opened from the main panel.
class WeaponScreen : public ::testing::Test {
 protected:
  // Sets the screen pointer, which is null until then. Helpers and tests that read the current
  // weapon can be used once this has run.
  void Open() {
    game.StartGame();
    ASSERT_TRUE(game.Press("openWeaponSelection"));
    screen = game.w.engine.FindObjectOfType<WeaponSelectionScript>();
    ASSERT_NE(screen, nullptr);
  }
  void GiveCash(int cash) {
    game.w.profile->SetInt(MyGameConstants::defaultCash, 1);
    game.w.profile->SetInt(MyGameConstants::cashPref, cash);
  }
  int Cash() const { return game.w.profile->GetInt(MyGameConstants::cashPref, -1); }
  // The key number is two higher than the weapon's index: weapon 0 uses key 2 and weapon 3 uses
  // key 5.
  bool Owns(int weapon) const {
    return game.w.profile->GetInt(MyGameConstants::WeaponKey(weapon + 2), 0) == 1;
  }
  // Looks through the six weapons and returns the first visible one, or "none". If two were
  // visible at once, the lower index would be reported.
  std::string Shown() const {
    for (int i = 0; i < 6; ++i)
      if (game.Shown("_weapons[" + std::to_string(i) + "]")) return "weapon " + std::to_string(i);
    return "none";
  }
  // The stand is looked up by the screen's current weapon, so the answer follows the arrows.
  bool StandShown() const {
    return game.Shown("weaponStand[" + std::to_string(screen->_currentWeapon) + "]");
  }

  MenuWorld game;
  WeaponSelectionScript* screen = nullptr;
};

TEST_F(WeaponScreen, AFreshProfileOpensOnTheFreeWeaponOwnedAndShowsItsPriceUntilTheFirstArrow) {
  Open();
  EXPECT_TRUE(Owns(0));
  EXPECT_EQ(Shown(), "weapon 0");
  EXPECT_TRUE(game.Shown("_weaponNames[0]"));
  EXPECT_FALSE(game.Shown("_weaponNames[1]"));
  EXPECT_TRUE(game.Shown("_selectImage"));
  EXPECT_FALSE(game.Shown("_buyImage"));
  EXPECT_FALSE(game.Shown("_lockedImage"));
  EXPECT_EQ(game.TextOf("PriceText"), "0") << "right after waking the price shows, owned or not";
  EXPECT_EQ(game.TextOf("TotalCashText"), "10") << "the starting cash";
  EXPECT_FALSE(game.Shown("main_menu_screen"));

  // Moving away and back redraws the weapon under the usual rule. Weapon 1 is unowned and shows
  // 2500, while weapon 0 is owned, so its label changes from the initial "0" to empty.
  ASSERT_TRUE(game.Press("RightButtonPressed"));
  EXPECT_EQ(game.TextOf("PriceText"), "2500");
  EXPECT_TRUE(game.Shown("_buyImage"));
  EXPECT_TRUE(game.Shown("_lockedImage"));
  EXPECT_FALSE(game.Shown("_selectImage"));
  ASSERT_TRUE(game.Press("LeftButtonPressed"));
  EXPECT_EQ(game.TextOf("PriceText"), "") << "an owned weapon shows no price";
}

struct ArrowCase {
  int equipped;
  const char* arrow;
  int expected;
};

// WeaponScreen already derives from ::testing::Test, so the parameter is added through
// WithParamInterface. TestWithParam would bring in a second Test base.
class WeaponArrows : public WeaponScreen, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(WeaponArrows, StepToTheNeighbourAndWrapAroundAtBothEnds) {
  // The stored weapon decides where the screen opens, even when the profile does not own it, so
  // each row can start at any position without buying anything.
  game.w.profile->SetInt(MyGameConstants::equippedWeapon, GetParam().equipped);
  Open();
  EXPECT_EQ(Shown(), "weapon " + std::to_string(GetParam().equipped));
  ASSERT_TRUE(game.Press(GetParam().arrow));
  EXPECT_EQ(screen->_currentWeapon, GetParam().expected);
  EXPECT_EQ(Shown(), "weapon " + std::to_string(GetParam().expected));
  EXPECT_TRUE(game.Shown("_weaponNames[" + std::to_string(GetParam().expected) + "]"));
}

// The list has six entries, so right from 5 goes to 0 and left from 0 goes to 5. The two rows
// starting at 2 cover plain steps.
INSTANTIATE_TEST_SUITE_P(Loadout, WeaponArrows,
                         ::testing::Values(ArrowCase{5, "RightButtonPressed", 0},
                                           ArrowCase{0, "LeftButtonPressed", 5},
                                           ArrowCase{2, "RightButtonPressed", 3},
                                           ArrowCase{2, "LeftButtonPressed", 1}));

class StoredWeaponOutsideTheList : public WeaponScreen, public ::testing::WithParamInterface<int> {};

TEST_P(StoredWeaponOutsideTheList, OpensOnTheFirstWeaponInsteadOfReachingPastTheList) {
  game.w.profile->SetInt(MyGameConstants::equippedWeapon, GetParam());
  Open();
  EXPECT_EQ(screen->_currentWeapon, 0);
  EXPECT_EQ(Shown(), "weapon 0");
  EXPECT_TRUE(StandShown());
}

// The valid indices are 0 to 5. The values are the first one past the end, one far beyond it, and
// a negative one.
INSTANTIATE_TEST_SUITE_P(Loadout, StoredWeaponOutsideTheList, ::testing::Values(6, 99, -1));

// The character screen tests define a different BuyCase. The unnamed namespace keeps the two types
// separate when both files are linked into one program.
struct BuyCase {
  int cash;
  bool bought;
};

class WeaponPurchase : public WeaponScreen, public ::testing::WithParamInterface<BuyCase> {};

// The refused branch also checks the way back: the message replaces the weapon and its controls,
// and closing it must restore both with the same weapon on show.
TEST_P(WeaponPurchase, CashEqualToThePriceIsEnoughAndLessChangesNothing) {
  GiveCash(GetParam().cash);
  Open();
  ASSERT_TRUE(game.Press("RightButtonPressed"));  // the shotgun, 2500
  ASSERT_TRUE(game.Press("_buyImage"));
  if (GetParam().bought) {
    EXPECT_TRUE(Owns(1));
    EXPECT_EQ(Cash(), GetParam().cash - 2500);
    EXPECT_EQ(game.TextOf("TotalCashText"), std::to_string(GetParam().cash - 2500));
    EXPECT_TRUE(game.Shown("_selectImage")) << "Buy turns into Select at once";
    EXPECT_FALSE(game.Shown("_buyImage"));
    EXPECT_EQ(game.TextOf("PriceText"), "");
    return;
  }
  EXPECT_FALSE(Owns(1));
  EXPECT_EQ(Cash(), GetParam().cash);
  EXPECT_TRUE(game.Shown("_notEnoughCoins"));
  EXPECT_FALSE(game.Shown("_dialogue"));
  EXPECT_FALSE(StandShown()) << "the weapon is hidden behind the message";
  ASSERT_TRUE(game.Press("onStoreClick(false)"));  // its OK
  EXPECT_FALSE(game.Shown("_notEnoughCoins"));
  EXPECT_TRUE(game.Shown("_dialogue"));
  EXPECT_TRUE(StandShown());
  EXPECT_EQ(Shown(), "weapon 1");
}

// With 2500 cash the purchase succeeds and leaves 0. With 2499 it is refused and the cash stays at
// 2499.
INSTANTIATE_TEST_SUITE_P(Loadout, WeaponPurchase,
                         ::testing::Values(BuyCase{2500, true}, BuyCase{2499, false}));

TEST_F(WeaponScreen, SelectStoresTheWeaponAndLaunchesTheMissionWithEnoughEnergy) {
  game.w.profile->SetInt(MyGameConstants::equippedWeapon, 3);
  // Key 5 marks weapon 3 as owned. Without it the screen would offer Buy, and the Select press
  // below would fail.
  game.w.profile->SetInt(MyGameConstants::WeaponKey(5), 1);
  Open();
  ASSERT_TRUE(game.Press("_selectImage"));
  EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::equippedWeapon, -1), 3);
  game.Frames(2);
  EXPECT_EQ(game.w.engine.activeSceneName(), "GamePlay");
}

TEST_F(WeaponScreen, SelectWithUnderTwoEnergyBarsOpensTheRefillDialogInstead) {
  game.w.profile->SetInt(MyGameConstants::equippedWeapon, 3);
  game.w.profile->SetInt(MyGameConstants::WeaponKey(5), 1);
  Open();
  // The energy is lowered after the screen is open, so Select has to look at the current value.
  // One bar is just under the two that a mission needs.
  game.w.profile->SetInt(MyGameConstants::EnergyBars, 1);
  ASSERT_TRUE(game.Press("_selectImage"));
  game.Frames(2);
  EXPECT_EQ(game.w.engine.activeSceneName(), "MainMenu");
  EXPECT_TRUE(game.Shown("EnergyFillerDialogue"));
  EXPECT_FALSE(game.Shown("_loadingObject"));
}

TEST_F(WeaponScreen, ClosingTheSuppliesStoreShowsTheCashItLeft) {
  Open();
  ASSERT_TRUE(game.Press("onStoreClick(true)"));
  // The cash changes in the profile without the screen being told, so closing the store has to
  // refresh the label: 10 + 200 = 210.
  MyGameConstants::AddCash(200);  // as the store's cash video does
  ASSERT_TRUE(game.Press("onStoreClick(false)"));
  EXPECT_EQ(screen->TotalCashText->text, "210");
}

TEST_F(WeaponScreen, TheSuppliesStoreHidesTheWeaponAndItsControlsWhileItIsOpen) {
  Open();
  ASSERT_TRUE(game.Press("onStoreClick(true)"));
  EXPECT_TRUE(game.Shown("_storeDialogue"));
  EXPECT_FALSE(StandShown());
  EXPECT_FALSE(game.Shown("_dialogue"));
  ASSERT_TRUE(game.Press("onStoreClick(false)"));
  EXPECT_FALSE(game.Shown("_storeDialogue"));
  EXPECT_TRUE(StandShown());
  EXPECT_TRUE(game.Shown("_dialogue"));
}

TEST_F(WeaponScreen, TheStoreOperationOnAHiddenWeaponScreenOnlyTogglesTheStore) {
  Open();
  ASSERT_TRUE(game.Press("closeWeaponSelection"));
  EXPECT_TRUE(game.Shown("main_menu_screen"));
  // The screen holding the store button was just closed, so the operation is called directly. It
  // must not show or hide parts of a screen that is not in view.
  screen->onStoreClick(true);
  EXPECT_TRUE(game.Shown("_storeDialogue"));
  ASSERT_TRUE(game.Press("onStoreClick(false)"));
  ASSERT_TRUE(game.Press("openWeaponSelection"));
  EXPECT_TRUE(StandShown()) << "the hidden screen's weapon and controls were left alone";
  EXPECT_TRUE(game.Shown("_dialogue"));
}

TEST_F(WeaponScreen, ArrowsSelectAndStoreClickButBuyingIsSilent) {
  // 5000 cash covers the 2500 price, so the silent press below is a completed purchase and not a
  // refusal.
  GiveCash(5000);
  Open();
  int clicks = game.ClicksPlayed();
  ASSERT_TRUE(game.Press("RightButtonPressed"));
  EXPECT_EQ(game.ClicksPlayed(), clicks + 1);
  clicks = game.ClicksPlayed();
  ASSERT_TRUE(game.Press("_buyImage"));
  EXPECT_EQ(game.ClicksPlayed(), clicks);
  ASSERT_TRUE(game.Press("onStoreClick(true)"));
  EXPECT_EQ(game.ClicksPlayed(), clicks + 1);
}

TEST_F(WeaponScreen, ShowingTheScreenAgainDoesNotReadTheProfileAgain) {
  Open();
  ASSERT_TRUE(game.Press("RightButtonPressed"));
  ASSERT_TRUE(game.Press("closeWeaponSelection"));
  // The new balance is written while the screen is closed. The label still reads 10 afterwards,
  // because reopening shows the values loaded earlier, in contrast to closing the supplies store,
  // which does refresh the cash.
  GiveCash(777);
  ASSERT_TRUE(game.Press("openWeaponSelection"));
  EXPECT_EQ(screen->_currentWeapon, 1) << "the weapon on show stays";
  EXPECT_EQ(game.TextOf("TotalCashText"), "10");
}

}  // namespace
