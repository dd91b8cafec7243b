/*
 * Walks the rating panel as a player would: open it from the settings, choose stars, then rate or
 * put it off. The results are read from what is shown, from the number of click sounds, and from
 * one profile flag that ends the offer for good once it is 1.
 */
#include <string>

#include <gtest/gtest.h>

#include "frontend/handle_rate_us.h"
#include "profile/my_game_constants.h"
#include "scenes/menu_world.h"

namespace {

using menu_testing::MenuWorld;

// The menu with the rating panel opened from the settings dialog's rate button.
class RatingPanel : public ::testing::Test {
 protected:
  // A failed ASSERT here leaves only this helper, not the test that called it. `rating` is set
  // last and stays null if an earlier step fails.
  void Open() {
    game.StartGame();
    ASSERT_TRUE(game.Press("settingsDialoug(true)"));
    ASSERT_TRUE(game.Press("rateusButton"));
    rating = game.w.engine.FindObjectOfType<handleRateUs>();
    ASSERT_NE(rating, nullptr);
  }
  int Yellow() const {
    int count = 0;
    // Stars are told apart by sprite identity; each match adds 1 to the count.
    for (const auto& star : rating->Stars) count += star->sprite == rating->YellowStar;
    return count;
  }
  int RateFlag() const { return game.w.profile->GetInt(MyGameConstants::ratePref, 0); }

  MenuWorld game;
  handleRateUs* rating = nullptr;
};

TEST_F(RatingPanel, TheRateButtonOfTheSettingsOpensThePanelOverThem) {
  Open();
  EXPECT_TRUE(game.Shown("rateUs_Panel"));
  EXPECT_TRUE(game.Shown("settings_Dialoug"));
  EXPECT_FALSE(game.Shown("RateUsButton")) << "offered once a star is chosen";
  EXPECT_FALSE(game.Shown("ThanksNote"));
}

TEST_F(RatingPanel, ChoosingAStarShowsTheRateButtonAndExactlyThatManyYellowStars) {
  Open();
  ASSERT_TRUE(game.Press("StarClicked(5)"));
  EXPECT_TRUE(game.Shown("RateUsButton"));
  EXPECT_EQ(Yellow(), 5);
  // Going down from five to two shows that the stars above the new choice turn white again.
  ASSERT_TRUE(game.Press("StarClicked(2)"));
  EXPECT_EQ(Yellow(), 2);
  EXPECT_EQ(rating->Stars[0]->sprite, rating->YellowStar);
  EXPECT_EQ(rating->Stars[1]->sprite, rating->YellowStar);
  EXPECT_EQ(rating->Stars[2]->sprite, rating->whiteStar);
}

struct RateCase {
  int stars;
  int clicks;
};

class RateNow : public RatingPanel, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateNow, ThanksThePlayerClicksOnlyForMoreThanThreeStarsAndClosesTheOffer) {
  Open();
  ASSERT_TRUE(game.Press("StarClicked(" + std::to_string(GetParam().stars) + ")"));
  // Counted after the star was pressed, so that the difference belongs to the rate button alone.
  const int before = game.ClicksPlayed();
  ASSERT_TRUE(game.Press("RateUsButton"));
  EXPECT_EQ(game.ClicksPlayed() - before, GetParam().clicks);
  EXPECT_TRUE(game.Shown("ThanksNote"));
  EXPECT_EQ(RateFlag(), 1);
}

// The click starts at four stars, yet three or fewer get the same thanks and set the flag too.
INSTANTIATE_TEST_SUITE_P(Frontend, RateNow,
                         ::testing::Values(RateCase{2, 0}, RateCase{3, 0}, RateCase{4, 1}, RateCase{5, 1}));

TEST_F(RatingPanel, DismissingTheThanksClosesThePanelAndTheSettingsNoLongerOfferRating) {
  Open();
  ASSERT_TRUE(game.Press("StarClicked(4)"));
  ASSERT_TRUE(game.Press("RateUsButton"));
  ASSERT_TRUE(game.Press("DismisThanksNote"));
  EXPECT_FALSE(game.Shown("rateUs_Panel"));
  EXPECT_EQ(RateFlag(), 1);
  // The settings are closed and opened again, so the button is checked on a dialog that was opened
  // after the flag was set.
  ASSERT_TRUE(game.Press("settingsDialoug(false)"));
  ASSERT_TRUE(game.Press("settingsDialoug(true)"));
  EXPECT_FALSE(game.Shown("rateusButton"));
}

TEST_F(RatingPanel, LaterClosesThePanelWithoutClosingTheOffer) {
  Open();
  ASSERT_TRUE(game.Press("closeRateUs"));
  EXPECT_FALSE(game.Shown("rateUs_Panel"));
  EXPECT_EQ(RateFlag(), 0);
  // The settings stay open beneath the panel, so the offer is visible again at once.
  EXPECT_TRUE(game.Shown("rateusButton"));
}

}  // namespace
