/*
 * Covers the supplies store, where double health and grenades are bought with cash or earned by
 * watching videos, and the health factor that a purchase leaves behind. The SuppliesStore helper
 * prepares the profile, opens the store through the weapon screen, and reads results back from the
 * profile so they can be compared with the labels on screen. The last group checks
 * ApplyHealthFactor on its own, without the menu.
 */
#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "loadout/health_factor.h"
#include "loadout/store_handler_script.h"
#include "profile/my_game_constants.h"
#include "scenes/menu_world.h"
#include "support/menu_steps.h"
#include "support/test_world.h"

namespace {

using menu_testing::Answering;
using menu_testing::MenuWorld;

// The supplies store opened from the weapon screen, on a profile holding `cash` and `grenades`.
class SuppliesStore {
 public:
  // The profile values are written after the world is built but before Open starts the game, so
  // the store finds them on its first showing.
  explicit SuppliesStore(int cash, int grenades = 0, adsdk::NetworkSettings ads = MenuWorld::QuickAds())
      : game(":memory:", ads) {
    game.w.profile->SetInt(MyGameConstants::defaultCash, 1);
    game.w.profile->SetInt(MyGameConstants::cashPref, cash);
    game.w.profile->SetInt(MyGameConstants::gernadesQuantity, grenades);
  }
  // GoogleTest's fatal asserts return from the enclosing function, so this one has to return void,
  // and a failed press ends Open, not the test that called it.
  void Open(bool withAds = false) {
    if (withAds)
      game.StartGameWithAds();
    else
      game.StartGame();
    ASSERT_TRUE(game.Press("openWeaponSelection"));
    ASSERT_TRUE(game.Press("onStoreClick(true)"));
  }
  // The fallback of -1 tells a missing entry apart from a balance of zero.
  int Cash() const { return game.w.profile->GetInt(MyGameConstants::cashPref, -1); }
  int Grenades() const { return game.w.profile->GetInt(MyGameConstants::gernadesQuantity, -1); }
  // A profile without a stored factor counts as 1, which means double health has not been bought.
  int HealthFactor() const { return game.w.profile->GetInt(MyGameConstants::healthFactor, 1); }
  StoreHandlerScript& Store() const { return *game.w.engine.FindObjectOfType<StoreHandlerScript>(); }

  MenuWorld game;
};

// The store's prices: double health 500, three grenades 300.
struct OfferCase {
  const char* offer;
  int cash;
  const char* message;
  int cashAfter;
  int factorAfter;
  int grenadesAfter;  // from 2
};

class CashOffers : public ::testing::TestWithParam<OfferCase> {};

// Cash equal to the price is refused here, unlike on the weapon screen. Each outcome is checked
// both in the profile and in the labels, so a label that is not refreshed after a purchase fails
// too.
TEST_P(CashOffers, NeedStrictlyMoreCashThanThePriceAndReportTheOutcome) {
  const OfferCase& c = GetParam();
  SuppliesStore store(c.cash, 2);
  store.Open();
  ASSERT_TRUE(store.game.Press(c.offer));
  EXPECT_TRUE(store.game.Shown("TextDialogue"));
  EXPECT_EQ(store.game.TextOf("WarningText"), c.message);
  EXPECT_EQ(store.Cash(), c.cashAfter);
  EXPECT_EQ(store.game.TextOf("cashText"), std::to_string(c.cashAfter));
  EXPECT_EQ(store.HealthFactor(), c.factorAfter);
  EXPECT_EQ(store.Grenades(), c.grenadesAfter);
  EXPECT_EQ(store.game.TextOf("gernadeText"), std::to_string(c.grenadesAfter));
  EXPECT_EQ(store.game.Shown("DoubleHealthBtn"), c.factorAfter == 1) << "bought double health is hidden";
}

// With 501 cash, double health leaves 501 - 500 = 1 and sets the factor to 2. With 1000 cash, the
// grenades leave 1000 - 300 = 700 and raise the count from 2 to 5. The 500 and 300 rows hold
// exactly the price and must change nothing.
INSTANTIATE_TEST_SUITE_P(
    Loadout, CashOffers,
    ::testing::Values(OfferCase{"DoubleHealthBtn", 500, "Dont have Enough Cash: 500", 500, 1, 2},
                      OfferCase{"DoubleHealthBtn", 501,
                                "You have successfully bought Double health for Cash: 500", 1, 2, 2},
                      OfferCase{"Buy3Gernades", 300, "Dont have Enough Cash: 300", 300, 1, 2},
                      OfferCase{"Buy3Gernades", 1000, "You have successfully bought 3 Gernades for Cash: 300",
                                700, 1, 5}));

TEST(SuppliesStoreTest, ABuyAttemptClicksTwiceAndTheResultDialogClosesWithItsOk) {
  SuppliesStore store(0);
  store.Open();
  const int clicks = store.game.ClicksPlayed();
  ASSERT_TRUE(store.game.Press("Buy3Gernades"));
  EXPECT_EQ(store.game.ClicksPlayed(), clicks + 2);
  ASSERT_TRUE(store.game.Press("WarningDialogue(false)"));
  EXPECT_FALSE(store.game.Shown("TextDialogue"));
}

// Closing and reopening the store must not bring the offer back. The cash label then reads 2000 -
// 500 = 1500.
TEST(SuppliesStoreTest, BoughtDoubleHealthStaysHiddenOnEveryLaterShowing) {
  SuppliesStore store(2000);
  store.Open();
  ASSERT_TRUE(store.game.Press("DoubleHealthBtn"));
  ASSERT_TRUE(store.game.Press("onStoreClick(false)"));
  ASSERT_TRUE(store.game.Press("onStoreClick(true)"));
  EXPECT_FALSE(store.game.Shown("DoubleHealthBtn"));
  EXPECT_EQ(store.game.TextOf("cashText"), "1500");
}

struct VideoCase {
  const char* offer;
  adsdk::AnswerMode answer;
  int cashAfter;      // from 50
  int grenadesAfter;  // from 1
};

class VideoOffers : public ::testing::TestWithParam<VideoCase> {};

TEST_P(VideoOffers, PayExactlyTheirRewardForAWatchedVideoAndNothingForOneClosedEarly) {
  const VideoCase& c = GetParam();
  // The answer mode decides whether the simulated ad is watched to the end or closed early. It
  // must be set at construction, since the ad settings go into the world there.
  SuppliesStore store(50, 1, Answering(c.answer));
  store.Open(/*withAds=*/true);
  ASSERT_TRUE(store.game.Press(c.offer));
  store.game.Frames(3);
  EXPECT_EQ(store.Cash(), c.cashAfter);
  EXPECT_EQ(store.Grenades(), c.grenadesAfter);
  EXPECT_EQ(store.game.TextOf("cashText"), std::to_string(c.cashAfter));
  EXPECT_EQ(store.game.TextOf("gernadeText"), std::to_string(c.grenadesAfter));
  // Running more frames after the first check exposes a reward that is delivered a second time.
  store.game.Frames(3);
  EXPECT_EQ(store.Cash(), c.cashAfter) << "paid once";
}

// A watched video adds 200 cash (50 to 250) or one grenade (1 to 2) and leaves the other supply
// alone. Closing it early leaves both at their starting values.
INSTANTIATE_TEST_SUITE_P(
    Loadout, VideoOffers,
    ::testing::Values(VideoCase{"WatchVideoClickedForCash", adsdk::AnswerMode::Watch, 250, 1},
                      VideoCase{"WatchVideoClickedForGernades", adsdk::AnswerMode::Watch, 50, 2},
                      VideoCase{"WatchVideoClickedForCash", adsdk::AnswerMode::Close, 50, 1},
                      VideoCase{"WatchVideoClickedForGernades", adsdk::AnswerMode::Close, 50, 1}));

TEST(SuppliesStoreTest, WithTheTestingSettingTheVideoOffersPayAtOnceWithoutAnAdRequest) {
  SuppliesStore store(50, 1);
  store.Open();
  // The setting belongs to the store object in the scene, so it is changed after the store has
  // been opened. No frames run before the checks, so the payment has to happen within the press.
  store.Store().testing = true;
  ASSERT_TRUE(store.game.Press("WatchVideoClickedForCash"));
  ASSERT_TRUE(store.game.Press("WatchVideoClickedForGernades"));
  EXPECT_EQ(store.Cash(), 250);
  EXPECT_EQ(store.Grenades(), 2);
  EXPECT_FALSE(store.game.w.log.Contains("Nimbo Plugin::RewardedAd Called"));
}

TEST(SuppliesStoreTest, TheRewardActionGrantsTheOfferChosenLast) {
  SuppliesStore store(50, 1, Answering(adsdk::AnswerMode::Ask));
  store.Open(/*withAds=*/true);
  ASSERT_TRUE(store.game.Press("WatchVideoClickedForGernades"));
  // The reward call takes no argument, so the store has to remember which offer was pressed.
  // Calling it directly, with no frames in between, tests that memory apart from the ad itself.
  store.Store().RewardedVideoComplete();
  EXPECT_EQ(store.Grenades(), 2);
  EXPECT_EQ(store.Cash(), 50);
}

struct HealthCase {
  // An empty value leaves the profile entry unwritten, which is a different case from a stored
  // factor of 1.
  std::optional<int> storedFactor;
  int hitPoints, maxHitPoints;
  int expectedHitPoints, expectedMax;
};

class HealthFactor : public ::testing::TestWithParam<HealthCase> {};

TEST_P(HealthFactor, MultipliesBothHitPointValuesByTheStoredFactor) {
  const HealthCase& c = GetParam();
  testing_support::TestWorld w;
  if (c.storedFactor) w.profile->SetInt(MyGameConstants::healthFactor, *c.storedFactor);
  // ApplyHealthFactor changes its arguments in place, so it works on copies of the constant test
  // parameters.
  int hitPoints = c.hitPoints, maxHitPoints = c.maxHitPoints;
  ApplyHealthFactor(hitPoints, maxHitPoints);
  EXPECT_EQ(hitPoints, c.expectedHitPoints);
  EXPECT_EQ(maxHitPoints, c.expectedMax);
}

// Factors of 0 and -3 behave like 1. In the last row 2 * (1 << 30) is 2147483648, one more than a
// 32-bit int can hold, so the result must stop at INT_MAX.
INSTANTIATE_TEST_SUITE_P(Loadout, HealthFactor,
                         ::testing::Values(HealthCase{std::nullopt, 100, 150, 100, 150},
                                           HealthCase{1, 100, 150, 100, 150},
                                           HealthCase{2, 100, 150, 200, 300},
                                           // a damaged value below 1 must not start the player dead
                                           HealthCase{0, 100, 150, 100, 150},
                                           HealthCase{-3, 100, 150, 100, 150},
                                           // held at the limit instead of wrapping negative
                                           HealthCase{2, INT_MAX, 1 << 30, INT_MAX, INT_MAX}));

}  // namespace
