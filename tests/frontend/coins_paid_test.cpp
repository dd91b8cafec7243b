#include <climits>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "frontend/daily_rewards.h"
#include "frontend/daily_rewards_interface.h"
#include "frontend/round_trip_time.h"
#include "loadout/robot_selection_handler.h"
#include "platform/engine/local_clock.h"
#include "profile/my_game_constants.h"
#include "scenes/menu_world.h"
#include "support/payout_text.h"

namespace {

using menu_testing::MenuWorld;
using P = ProfileLiterals;

int Coins(const MenuWorld& game) {
  return game.w.profile->GetInt(MyGameConstants::XP, 0);
}

// The "+N" line of a coin animation.
std::string AmountOf(const MenuWorld& game, const char* animation) {
  engine::GameObject* burst = game.w.engine.Find(animation);
  engine::GameObject* line = burst ? burst->Find("amount") : nullptr;
  return line ? line->GetComponent<ui::Text>()->text : std::string("<no amount on ") + animation + ">";
}

bool RewardSounded(const MenuWorld& game) {
  for (const auto& e : game.w.audio.events)
    if (e.kind == "play" && e.clip == "chanchan" && e.where == "SoundManager/Effects") return true;
  return false;
}

// Stores the calendar's day `day` as claimed 30 hours ago, so that the next day is due now.
void ClaimedYesterday(MenuWorld& game, int day) {
  engine::LocalClock& clock = game.w.engine.clock();
  game.w.profile->SetInt(P::LastReward, day);
  game.w.profile->SetString(P::LastRewardTime,
                            FormatRoundTrip(clock.NowTicks() - 30 * DailyRewards::kTicksPerHour, 0));
}

std::string CalendarClaim(MenuWorld& game) {
  game.StartGame();
  EXPECT_TRUE(game.Press("openDailyRewards"));
  EXPECT_TRUE(game.Press("buttonClaim"));
  return game.w.engine.FindObjectOfType<DailyRewardsInterface>()->textPaid->text;
}

struct PayoutCase {
  const char* name;
  // Pays as the player gets paid, from a fresh start of the game, and returns the "+N" it shows.
  std::function<std::string(MenuWorld&)> pay;
};

void PrintTo(const PayoutCase& c, std::ostream* os) {
  *os << c.name;
}

const PayoutCase kPayouts[] = {
    {"FreeCoinsVideo",
     [](MenuWorld& game) {
       game.StartGameWithAds();
       EXPECT_TRUE(game.Press("RewardedVideoCoins(1)"));
       game.Frames(3);
       return AmountOf(game, "coinsAnimRewardMenu");
     }},
    {"StoreVideo",
     [](MenuWorld& game) {
       game.StartGameWithAds();
       EXPECT_TRUE(game.Press("openStore"));
       EXPECT_TRUE(game.Press("RewardedVideoCoins(2)"));
       game.Frames(3);
       return AmountOf(game, "coinsAnimRewardStore");
     }},
    {"Bonus",
     [](MenuWorld& game) {
       game.StartGame();
       EXPECT_TRUE(game.Press("dailybonusButtonAnimation"));
       EXPECT_TRUE(game.Press("collect"));
       return AmountOf(game, "coinsAnimHourly");
     }},
    {"CalendarDayOne", [](MenuWorld& game) { return CalendarClaim(game); }},
    {"CalendarDayFive",
     [](MenuWorld& game) {
       ClaimedYesterday(game, 4);
       return CalendarClaim(game);
     }},
    {"CharacterScreenVideo",
     [](MenuWorld& game) {
       game.w.profile->SetInt(MyGameConstants::RobotSelectionFirstTime, 1);
       game.StartGameWithAds();
       game.Menu()->playButton_new();
       game.Frames(1);
       EXPECT_TRUE(game.Press("watchVideoButton"));
       game.Frames(3);
       return AmountOf(game, "coinsAnim");
     }},
};

// Each payout tells the player "+N" with N what the balance actually gained, also when the balance is at
// its ceiling and takes less than offered.
class CoinsPaid : public ::testing::TestWithParam<PayoutCase> {};

TEST_P(CoinsPaid, ThePayoutShowsWhatTheBalanceGained) {
  for (const int start : {40, INT_MAX - 30}) {
    SCOPED_TRACE(start);
    MenuWorld game;
    game.w.engine.clock().Set(*engine::DateTime::ParseIso("2026-06-01T08:00:00"));
    game.w.profile->SetInt(MyGameConstants::XP, start);
    const std::string shown = GetParam().pay(game);
    const int gained = Coins(game) - start;
    EXPECT_GT(gained, 0);
    EXPECT_EQ(shown, testing_support::PayoutText(gained));
    EXPECT_TRUE(RewardSounded(game)) << "a payout rings";
  }
}

INSTANTIATE_TEST_SUITE_P(Menu, CoinsPaid, ::testing::ValuesIn(kPayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// A coins video and then the bonus within the animation's 2.5 s: both land on the same animation, which
// shows what the two added together; the next payout after it has gone shows only its own.
TEST(CoinsPaid, TwoPayoutsOnTheSameAnimationShowTheirSum) {
  MenuWorld game;
  game.StartGameWithAds();
  ASSERT_TRUE(game.Press("RewardedVideoCoins(1)"));
  game.Frames(3);
  ASSERT_TRUE(game.Press("dailybonusButtonAnimation"));
  ASSERT_TRUE(game.Press("collect"));
  ASSERT_TRUE(game.Shown("coinsAnimRewardMenu")) << "the bonus shows the animation the video chose";
  EXPECT_EQ(AmountOf(game, "coinsAnimRewardMenu"), testing_support::PayoutText(Coins(game)));

  game.Wait(3);
  const int before = Coins(game);
  ASSERT_TRUE(game.Press("RewardedVideoCoins(1)"));
  game.Frames(3);
  EXPECT_EQ(AmountOf(game, "coinsAnimRewardMenu"), testing_support::PayoutText(Coins(game) - before));
}

TEST(CoinsPaid, ACalendarDayThatGivesACharacterShowsNoCoins) {
  MenuWorld game;
  ClaimedYesterday(game, 1);
  EXPECT_EQ(CalendarClaim(game), "");
  EXPECT_EQ(Coins(game), 0);
  EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::robot1, 0), 1);
  EXPECT_TRUE(RewardSounded(game));
}

}  // namespace
