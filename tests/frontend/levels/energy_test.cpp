/*
 * Tests how the menu's energy bar, which holds six bars, is refilled with coins or by watching a
 * video. Each parameterised case stores a starting balance in the profile, opens the refill dialog
 * and presses one button. It then compares the stored values with what the player sees: the bars
 * line, the filler image, the notices and the delayed confirmation. The last test reads the bar
 * without any refill, on a profile with nothing stored.
 */
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/levels/levels_world.h"
#include "loadout/robot_selection_handler.h"

namespace {

// The bars the refill dialog says the player holds.
std::string BarsLine(int bars) {
  return "Energy: " + std::to_string(bars) + " / 6";
}

// How often `clip` was started on the sound manager's effects channel.
int EffectsPlayed(const levels_testing::MenuWorld& game, const std::string& clip) {
  // The channel is compared as well as the clip, so the same clip started elsewhere is not
  // counted. Each comparison adds 0 or 1.
  int count = 0;
  for (const auto& e : game.w.audio.events)
    count += e.kind == "play" && e.clip == clip && e.where == "SoundManager/Effects";
  return count;
}

using levels_testing::MenuWorld;
using levels_testing::OpenMenu;
using levels_testing::Stored;

// None stands for a completed purchase; the other two name the notice that refuses it.
enum class Notice { None, GetsomeCoins, EnergyFull };

struct PackCase {
  const char* name;
  const char* button;
  int bars, coins;
  Notice notice;
  int barsAfter, coinsAfter;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const PackCase& c, std::ostream* os) {
  *os << c.name;
}

class EnergyPack : public ::testing::TestWithParam<PackCase> {};

TEST_P(EnergyPack, ChecksCoinsThenBarsAndOnlyThenChargesAndFills) {
  const PackCase& c = GetParam();
  MenuWorld game;
  game.w.profile->SetInt(MyGameConstants::FirstTimeMM, 1);
  // Stored before the menu opens, so its first frame already shows these values.
  game.w.profile->SetInt(MyGameConstants::EnergyBars, c.bars);
  game.w.profile->SetInt(MyGameConstants::XP, c.coins);
  OpenMenu(game);
  ASSERT_TRUE(game.Press("openEnergy"));
  EXPECT_EQ(game.TextOf("EnergyBarsText"), BarsLine(c.bars));
  // The button is kept rather than pressed by name, because its label is read again after the
  // purchase.
  ui::Button* pack = ui::FindVisibleButton(game.w.engine, c.button);
  ASSERT_NE(pack, nullptr);
  const int clicksBefore = game.ClicksPlayed();
  ASSERT_TRUE(pack->Click());
  game.Frames(1);
  // Compares the line with the stored bars, not the expected ones, so a display that disagrees
  // with the profile fails separately from a wrong amount.
  EXPECT_EQ(game.TextOf("EnergyBarsText"), BarsLine(Stored(game, MyGameConstants::EnergyBars)));

  EXPECT_EQ(game.Shown("GetsomeCoins"), c.notice == Notice::GetsomeCoins);
  EXPECT_EQ(game.Shown("EnergyFull"), c.notice == Notice::EnergyFull);
  EXPECT_EQ(Stored(game, MyGameConstants::EnergyBars), c.barsAfter);
  EXPECT_EQ(Stored(game, MyGameConstants::XP), c.coinsAfter);
  EXPECT_EQ(game.ClicksPlayed(), clicksBefore) << "the packs play no click";
  EXPECT_FLOAT_EQ(game.Menu()->EnergyFiller->fillAmount, c.barsAfter / 6.0f);

  const bool bought = c.notice == Notice::None;
  EXPECT_EQ(EffectsPlayed(game, "purchase"), bought ? 1 : 0) << "a purchase sounds like one";
  if (bought) {
    EXPECT_EQ(game.TextOf("TotalCoinsText"), std::to_string(c.coinsAfter));
    ASSERT_TRUE(RobotSelectionHandler::rsh);
    EXPECT_EQ(RobotSelectionHandler::rsh->totalCoins, c.coinsAfter)
        << "the character screen re-reads the balance after a purchase";
    // The price is not in the table but follows from it: 150 coins before and 50 after mean the
    // label must contain 100.
    EXPECT_THAT(pack->displayLabel(), ::testing::HasSubstr(std::to_string(c.coins - c.coinsAfter)))
        << "the button tells the price it charges";
    EXPECT_TRUE(game.w.log.Contains("ImageFillerAmount =" + std::to_string(c.barsAfter)));
  }
  EXPECT_FALSE(game.Shown("EnergyFilledPopup"));
  game.Wait(0.2);
  EXPECT_EQ(game.Shown("EnergyFilledPopup"), bought) << "the confirmation follows 0.2 s after a purchase";
  // This brings the wait to 2.5 s, just past the 0.2 s delay plus the 2.2 s on show. Refused cases
  // run through it too and must never have shown the popup.
  game.Wait(2.3);
  EXPECT_FALSE(game.Shown("EnergyFilledPopup")) << "and stays 2.2 s";
}

// The cases sit on the limits. The two-bar pack costs 100, so 100 coins are enough and 99 are not;
// from four bars it reaches exactly six, and from five it is refused. Three bars with 150 coins
// fail both checks of the four-bar pack, which proves that coins are checked first. Names may hold
// only letters, digits and underscores, as GoogleTest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(
    Menu, EnergyPack,
    ::testing::Values(
        PackCase{"FourBarsShortOfCoinsSaysCoinsEvenWhenTheBarsAllowIt", "Get4EnergyBars", 2, 150,
                 Notice::GetsomeCoins, 2, 150},
        PackCase{"FourBarsShortOfCoinsAndTooFullSaysCoinsFirst", "Get4EnergyBars", 3, 150,
                 Notice::GetsomeCoins, 3, 150},
        PackCase{"TwoBarsWithTwoBarsAnd150CoinsGivesFourAndLeaves50", "Get2EnergyBars", 2, 150, Notice::None,
                 4, 50},
        PackCase{"TwoBarsWithThreeBarsGivesFive", "Get2EnergyBars", 3, 500, Notice::None, 5, 400},
        PackCase{"TwoBarsWithFourBarsGivesSixForExactlyItsPrice", "Get2EnergyBars", 4, 100, Notice::None, 6,
                 0},
        PackCase{"TwoBarsWithFiveBarsIsTooFull", "Get2EnergyBars", 5, 1000, Notice::EnergyFull, 5, 1000},
        PackCase{"TwoBarsOneCoinShortSaysCoins", "Get2EnergyBars", 0, 99, Notice::GetsomeCoins, 0, 99},
        PackCase{"FourBarsWithThreeBarsIsTooFull", "Get4EnergyBars", 3, 500, Notice::EnergyFull, 3, 500},
        PackCase{"FourBarsWithTwoBarsFills", "Get4EnergyBars", 2, 200, Notice::None, 6, 0},
        PackCase{"SixBarsWithThreeBarsIsTooFull", "Get6EnergyBars", 3, 500, Notice::EnergyFull, 3, 500},
        PackCase{"SixBarsWithOneBarIsTooFull", "Get6EnergyBars", 1, 300, Notice::EnergyFull, 1, 300},
        PackCase{"SixBarsWhenEmptyFills", "Get6EnergyBars", 0, 300, Notice::None, 6, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct VideoCase {
  int bars;
  bool full;
  int barsAfter;
};

class EnergyVideo : public ::testing::TestWithParam<VideoCase> {};

TEST_P(EnergyVideo, AWatchedVideoAddsTwoBarsUnlessThatWouldPassSix) {
  const VideoCase& c = GetParam();
  MenuWorld game;
  game.w.profile->SetInt(MyGameConstants::FirstTimeMM, 1);
  game.w.profile->SetInt(MyGameConstants::EnergyBars, c.bars);
  game.StartGameWithAds();
  ASSERT_TRUE(game.Press("openEnergy"));
  ASSERT_TRUE(game.Press("showRewardedAd(false)"));
  game.Frames(3);
  EXPECT_EQ(Stored(game, MyGameConstants::EnergyBars), c.barsAfter);
  EXPECT_EQ(game.TextOf("EnergyBarsText"), BarsLine(c.barsAfter));
  EXPECT_EQ(game.Shown("EnergyFull"), c.full);
  EXPECT_FLOAT_EQ(game.Menu()->EnergyFiller->fillAmount, c.barsAfter / 6.0f);
  // No balance was stored beforehand, so a missing key shows that nothing was written, not even a
  // zero.
  EXPECT_FALSE(game.w.profile->HasKey(MyGameConstants::XP)) << "an energy video pays no coins";
  game.Wait(0.3);
  EXPECT_EQ(game.Shown("EnergyFilledPopup"), !c.full);
}

// Four bars reach exactly six. Five would reach seven, so the video adds nothing at all instead of
// topping up the one missing bar.
INSTANTIATE_TEST_SUITE_P(Menu, EnergyVideo,
                         ::testing::Values(VideoCase{0, false, 2}, VideoCase{4, false, 6},
                                           VideoCase{5, true, 5}, VideoCase{6, true, 6}),
                         [](const auto& info) { return "From" + std::to_string(info.param.bars) + "Bars"; });

TEST(EnergyBar, AFreshInstallShowsAFullBarAndLogsTheBarsAsTheShortestNumber) {
  MenuWorld game;
  OpenMenu(game);
  EXPECT_FLOAT_EQ(game.Menu()->EnergyFiller->fillAmount, 1.0f);
  EXPECT_EQ(game.Menu()->EnergyBarsText->text, BarsLine(6));
  EXPECT_TRUE(game.Shown("EnergyFiller"));
  // The text is "6", not "6.0", and one opening of the menu logs it once. The count is taken
  // before CheckEnergy is called again below.
  EXPECT_EQ(game.w.log.Count("ImageFillerAmount =6"), 1u);
  game.w.profile->SetInt(MyGameConstants::EnergyBars, 0);
  game.Menu()->CheckEnergy();
  EXPECT_TRUE(game.w.log.Contains("ImageFillerAmount =0"));
  EXPECT_FLOAT_EQ(game.Menu()->EnergyFiller->fillAmount, 0.0f);
}

}  // namespace
