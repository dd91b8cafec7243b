/*
 * Plays rewarded videos against a scripted ad network and checks what each outcome leaves in the
 * profile and on the coin texts. Pressing a coins button stores GET_COINS as a pending mark; the
 * payout writes the coins under XP and removes the mark, while a video closed early, or answered
 * after the menu is gone, leaves it set. A pending mark takes precedence over whatever the next
 * granted video was for. Tests start the game with ads, press, then run a few frames so the
 * network's answer can reach the menu.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/store_test_util.h"
#include "profile/my_game_constants.h"
#include "scenes/menu_world.h"

namespace {

using menu_testing::MenuWorld;

// Keeps the QuickAds settings and changes only how a video is answered: Close ends it early, Ask
// holds it open until the test calls AnswerWatch.
adsdk::NetworkSettings Answering(adsdk::AnswerMode answer) {
  adsdk::NetworkSettings s = MenuWorld::QuickAds();
  s.answer = answer;
  return s;
}

// The default of -1 tells a profile where no coin was written from one that stores 0.
int Coins(const MenuWorld& game) {
  return game.w.profile->GetInt(MyGameConstants::XP, -1);
}

struct CoinVideoCase {
  const char* button;
  // The store's button can be pressed only after the store panel is opened.
  bool fromStore;
  const char* animation;
};

class CoinVideo : public ::testing::TestWithParam<CoinVideoCase> {};

TEST_P(CoinVideo, AWatchedVideoPaysExactlyOneHundredCoinsIntoBothTextsAndClearsThePendingMark) {
  const CoinVideoCase& c = GetParam();
  MenuWorld game;
  game.StartGameWithAds();
  if (c.fromStore) {
    ASSERT_TRUE(game.Press("openStore"));
  }
  ASSERT_TRUE(game.Press(c.button));
  EXPECT_TRUE(game.w.log.Contains("Video Clicked"));
  game.Frames(3);
  EXPECT_EQ(Coins(game), 100);
  EXPECT_FALSE(game.w.profile->HasKey(ProfileLiterals::GET_COINS));
  EXPECT_EQ(game.Menu()->TotalCoinsText->text, "100");
  EXPECT_EQ(game.Menu()->TotalCoinsStore->text, "100");
  EXPECT_TRUE(game.Shown(c.animation));
  // 2.6 s is just past the 2.5 s animation. The coins are read again afterwards because a late
  // second payout would make them 200.
  game.Wait(2.6);
  EXPECT_FALSE(game.Shown(c.animation)) << "the coin animation ends after 2.5 s";
  EXPECT_EQ(Coins(game), 100) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(
    Menu, CoinVideo,
    ::testing::Values(CoinVideoCase{"RewardedVideoCoins(1)", false, "coinsAnimRewardMenu"},
                      CoinVideoCase{"RewardedVideoCoins(2)", true, "coinsAnimRewardStore"}));

TEST(CoinVideo, AVideoFromTheMainPanelReportsItsRewardAndTheCoinRefresh) {
  MenuWorld game;
  game.StartGameWithAds();
  ASSERT_TRUE(game.Press("RewardedVideoCoins(1)"));
  game.Frames(3);
  const auto events = game.EventNames();
  EXPECT_NE(std::find(events.begin(), events.end(), "RewardeVideoMainMenu"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "HourlyBonus"), events.end());
}

TEST(CoinVideo, AVideoClosedEarlyPaysNothingAndLeavesThePendingMark) {
  MenuWorld game(":memory:", Answering(adsdk::AnswerMode::Close));
  game.StartGameWithAds();
  ASSERT_TRUE(game.Press("RewardedVideoCoins(1)"));
  game.Frames(3);
  EXPECT_EQ(Coins(game), -1) << "no coin was ever written";
  EXPECT_EQ(game.w.profile->GetInt(ProfileLiterals::GET_COINS, 0), 1);
  EXPECT_EQ(game.Menu()->TotalCoinsText->text, "0");
}

TEST(CoinVideo, ARewardEarnedAfterTheMenuIsGoneIsNotPaidToIt) {
  MenuWorld game(":memory:", Answering(adsdk::AnswerMode::Ask));
  // A scene with no menu in it, so the reward finds no menu when it arrives.
  game.w.engine.scenes().Register(2, "Elsewhere", [](engine::Engine& e) { e.CreateObject("Nothing"); });
  game.StartGameWithAds();
  ASSERT_TRUE(game.Press("RewardedVideoCoins(1)"));
  // One frame brings the video up; with Ask it stays open across the scene change.
  game.Frames(1);
  ASSERT_TRUE(game.network.Showing());
  game.w.engine.LoadScene(2);
  game.Frames(2);
  ASSERT_TRUE(game.network.AnswerWatch());
  game.Frames(3);
  EXPECT_EQ(Coins(game), -1);
  EXPECT_EQ(game.w.profile->GetInt(ProfileLiterals::GET_COINS, 0), 1) << "still pending for the next menu";
}

// A coins video that was started and never paid is paid by the next video the menu grants, whatever that
// video was for, even after a restart.
class PendingCoins : public ::testing::TestWithParam<bool> {};

TEST_P(PendingCoins, SurviveARestartAndWinOverTheLevelOrEnergyReward) {
  const bool unlockLevel = GetParam();
  store::testing::TempDir dir;
  const std::string path = (dir.path() / "profile.sqlite3").string();
  {
    // The inner scope destroys the first world before the second one opens the same profile file,
    // which is what makes this a restart.
    MenuWorld game(path, Answering(adsdk::AnswerMode::Close));
    game.StartGameWithAds();
    ASSERT_TRUE(game.Press("RewardedVideoCoins(1)"));
    game.Frames(3);
    // Written after the first start, which fills a fresh profile's bars to 6; the second start
    // leaves them alone. An energy video would raise 2 to 4, so finding 2 at the end shows that
    // the coins took its place.
    game.w.profile->SetInt(MyGameConstants::EnergyBars, 2);
  }
  MenuWorld game(path);
  game.StartGameWithAds();
  game.Menu()->showRewardedAd(unlockLevel);
  game.Frames(3);
  EXPECT_EQ(Coins(game), 100);
  EXPECT_FALSE(game.w.profile->HasKey(ProfileLiterals::GET_COINS));
  EXPECT_EQ(game.Menu()->TotalCoinsText->text, "100");
  EXPECT_FALSE(game.w.profile->HasKey(MyGameConstants::unlockedLevelPref)) << "no level unlocked";
  EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::EnergyBars, 0), 2) << "no energy added";
}

INSTANTIATE_TEST_SUITE_P(Menu, PendingCoins, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LevelVideo" : "EnergyVideo"; });

struct OtherRewardCase {
  const char* name;
  bool unlockLevel;
  int energyBefore;
  // 1 also covers a missing key, because the test reads it with a default of 1.
  int unlockedAfter;
  int energyAfter;
};

class OtherVideoReward : public ::testing::TestWithParam<OtherRewardCase> {};

TEST_P(OtherVideoReward, GrantsWhatTheVideoWasFor) {
  const OtherRewardCase& c = GetParam();
  MenuWorld game;
  game.StartGameWithAds();
  game.w.profile->SetInt(MyGameConstants::EnergyBars, c.energyBefore);
  game.Menu()->showRewardedAd(c.unlockLevel);
  game.Frames(3);
  EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::unlockedLevelPref, 1), c.unlockedAfter);
  EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::EnergyBars, 0), c.energyAfter);
  EXPECT_EQ(Coins(game), -1);
  if (c.energyAfter != c.energyBefore) {
    EXPECT_FLOAT_EQ(game.Menu()->ImageFillerAmount, static_cast<float>(c.energyAfter))
        << "the bar is redrawn";
  }
}

// A level video moves the unlocked level from the default 1 to 2 and leaves the 6 bars alone. An
// energy video turns 2 bars into 4, yet leaves 5 at 5 instead of topping up to 6.
INSTANTIATE_TEST_SUITE_P(Menu, OtherVideoReward,
                         ::testing::Values(OtherRewardCase{"LevelUnlockFromAFreshProfileOpensLevelTwo", true,
                                                           6, 2, 6},
                                           OtherRewardCase{"EnergyWithTwoBarsAddsTwo", false, 2, 1, 4},
                                           OtherRewardCase{"EnergyWithFiveBarsAddsNothing", false, 5, 1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
