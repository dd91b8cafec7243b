/*
 * Drives the daily bonus through the real menu scene on an engine clock the tests set by hand, and
 * checks three things together: the coins paid, the stamps left in the profile and the state of
 * the buttons. Most tests prepare the profile if they need to, call Start to fix the clock and
 * load the menu, then collect and move time on. Waiting runs the game second by second, while
 * advancing the clock jumps it. The countdown decides whether collect can be pressed, and the
 * payment makes its own check of the interval, so the two are tested apart. A separate table
 * covers the remaining-time text.
 */
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "frontend/daily_bonus_handler.h"
#include "platform/engine/local_clock.h"
#include "platform/store/store_test_util.h"
#include "profile/my_game_constants.h"
#include "scenes/main_menu_economy_content.h"
#include "scenes/menu_world.h"
#include "support/payout_text.h"

namespace {

using menu_testing::MenuWorld;
using P = ProfileLiterals;

struct TextCase {
  int seconds;
  const char* text;
  // GoogleTest prints a failing parameter through this operator, so the seconds identify the case.
  friend std::ostream& operator<<(std::ostream& o, const TextCase& c) { return o << c.seconds; }
};

class RemainingTimeText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RemainingTimeText, ShowsTheLargestUnitsWithTheirTrailingBlanks) {
  EXPECT_EQ(DailyBonusHandler::getFormattedTime(GetParam().seconds), GetParam().text);
}

// Larger units start only above their limit: 3600 is still "60 M " and 3601 becomes "1 H 1 Sec.".
// Units that are zero are left out, so 10800 gives "3 H " with its trailing blank. Past a day,
// 91800 is one day and an hour and a half and shows 2 H, while the half hour left over in 88200
// shows no hours at all.
INSTANTIATE_TEST_SUITE_P(
    Frontend, RemainingTimeText,
    ::testing::Values(TextCase{3725, "1 H 2 M 5 Sec."}, TextCase{3600, "60 M "}, TextCase{3601, "1 H 1 Sec."},
                      TextCase{86400, "24 H "}, TextCase{90000, "1 DAYS "}, TextCase{60, "60 Sec."},
                      TextCase{61, "1 M 1 Sec."}, TextCase{10800, "3 H "}, TextCase{0, ""}, TextCase{-5, ""},
                      // once days are shown the hours are taken upward, and minutes and seconds are dropped
                      TextCase{91800, "1 DAYS 2 H "}, TextCase{88200, "1 DAYS "},
                      TextCase{2 * 86400 + 7201, "2 DAYS 3 H "}));

// The menu with its bonus; the clock starts at a fixed date.
class DailyBonus : public ::testing::Test {
 protected:
  static constexpr int kFirst = economy_content::kFirstBonusCoins;
  static constexpr int kRegular = economy_content::kRegularBonusCoins;
  static constexpr std::int64_t kGap = economy_content::kBonusIntervalSeconds;

  // This is not SetUp because some tests must write to the profile before the menu wakes and reads
  // it. The clock is set before the game starts, since the first wake stamps the current time.
  void Start() {
    game.w.engine.clock().Set(*engine::DateTime::ParseIso("2026-06-01T08:00:00"));
    game.StartGame();
    bonus = game.w.engine.FindObjectOfType<DailyBonusHandler>();
    ASSERT_NE(bonus, nullptr);
  }
  int Coins() const { return game.w.profile->GetInt(MyGameConstants::XP, 0); }
  // Reads the flag straight from the handler's button, so it can be checked while the panel is
  // closed.
  bool CollectInteractable() const { return bonus->collect->GetComponent<ui::Button>()->interactable; }
  bool ButtonAnimated() const {
    return bonus->dailybonusButtonAnimation->GetComponent<ui::Animator>()->enabled();
  }
  // Opens the bonus panel and presses collect, as the player does.
  void Collect() {
    ASSERT_TRUE(game.Press("dailybonusButtonAnimation"));
    ASSERT_TRUE(game.Press("collect"));
  }

  MenuWorld game;
  DailyBonusHandler* bonus = nullptr;
};

TEST_F(DailyBonus, TheFirstPressPaysTheFirstTimeAmountAtOnceAndASecondPressRightAfterPaysNothing) {
  Start();
  EXPECT_TRUE(ButtonAnimated()) << "a fresh install has its bonus available";
  EXPECT_EQ(game.w.profile->GetInt(P::IsDefaultDateTimeSet, 0), 1);
  EXPECT_EQ(game.w.profile->GetInt(P::LastOpened_Hours, -1), 8) << "the first wake stamps the clock";
  Collect();
  EXPECT_EQ(Coins(), kFirst);
  EXPECT_EQ(game.TextOf("TotalCoinsText"), std::to_string(kFirst));
  EXPECT_FALSE(game.Shown("dailyBonusAnimation"));
  EXPECT_FALSE(CollectInteractable());
  EXPECT_EQ(game.w.profile->GetString(P::FirstTimeReward, ""), "Yes");
  EXPECT_EQ(game.w.profile->GetInt(P::ShowRemainingTime, 0), 1);
  EXPECT_EQ(game.w.profile->GetString(P::LastTime, ""), std::to_string(bonus->GetCurrentTime()));

  ASSERT_TRUE(game.Press("dailybonusButtonAnimation"));
  EXPECT_FALSE(game.Press("collect")) << "collect is not interactable";
  // Calling the handler directly goes past the disabled button and shows that the payment itself
  // refuses a second collection.
  bonus->DailyBonus();
  EXPECT_EQ(Coins(), kFirst) << "the interval has not passed";
  EXPECT_EQ(game.w.log.Count("Timer in"), 1u);
  EXPECT_EQ(game.w.log.Count("Timer out"), 2u);
}

TEST(DailyBonusRestart, CollectIsNotLiveWhileTheCountdownRunsAfterARestart) {
  // Declared before both worlds, so the directory is destroyed after them and the profile file
  // outlives its users.
  store::testing::TempDir dir;
  const std::string path = (dir.path() / "profile.sqlite3").string();
  {
    // The inner block ends this world before the second one opens the same file, as quitting and
    // restarting would.
    MenuWorld game(path);
    game.w.engine.clock().Set(*engine::DateTime::ParseIso("2026-06-01T08:00:00"));
    game.StartGame();
    ASSERT_TRUE(game.Press("dailybonusButtonAnimation"));
    ASSERT_TRUE(game.Press("collect"));
  }
  MenuWorld again(path);
  again.w.engine.clock().Set(*engine::DateTime::ParseIso("2026-06-01T08:10:00"));
  again.StartGame();
  // The countdown moves once a second, so waiting slightly longer ensures it has ticked.
  again.Wait(1.1);
  auto* bonus = again.w.engine.FindObjectOfType<DailyBonusHandler>();
  ASSERT_NE(bonus, nullptr);
  EXPECT_GT(bonus->RemainingTime, 0);
  EXPECT_FALSE(bonus->collect->GetComponent<ui::Button>()->interactable);
}

TEST_F(DailyBonus, TheCountdownStartsAtTheIntervalAndReopensTheBonusWhenItRunsOut) {
  Start();
  Collect();
  game.Wait(1);
  EXPECT_EQ(game.TextOf("dailyBonusText"), DailyBonusHandler::getFormattedTime(kGap - 1));
  EXPECT_EQ(bonus->RemainingTime, kGap - 1);
  game.Wait(1);
  EXPECT_EQ(bonus->RemainingTime, kGap - 2) << "once a second";
  EXPECT_FALSE(ButtonAnimated());
  EXPECT_FALSE(CollectInteractable());

  // Two seconds have passed, so this jump brings the elapsed time to kGap - 1 and the next wait to
  // exactly kGap. The countdown then reads 0 and enables the button, but the payment needs one
  // more second.
  game.w.engine.clock().Advance(static_cast<double>(kGap - 3));
  game.Wait(1);
  EXPECT_EQ(bonus->RemainingTime, 0);
  EXPECT_EQ(game.TextOf("dailyBonusText"), "");
  EXPECT_TRUE(ButtonAnimated());
  EXPECT_TRUE(CollectInteractable());
  Collect();
  EXPECT_EQ(Coins(), kFirst) << "the stamp test wants strictly more than the interval";
  game.Wait(1);
  ASSERT_TRUE(game.Press("collect"));
  EXPECT_EQ(Coins(), kFirst + kRegular);
}

TEST_F(DailyBonus, TheCountdownKeepsRunningWhileAnotherScreenHidesTheMainPanel) {
  Start();
  Collect();
  ASSERT_TRUE(game.Press("openWeaponSelection"));
  game.Wait(3);
  ASSERT_TRUE(game.Press("closeWeaponSelection"));
  game.Wait(1);
  // Three seconds under the other screen and one after it: had the countdown paused while hidden,
  // this would be kGap - 1.
  EXPECT_EQ(bonus->RemainingTime, kGap - 4);
}

TEST_F(DailyBonus, SettingTheClockBackByMoreThanTheIntervalMakesTheBonusCollectable) {
  Start();
  Collect();
  game.w.Wait(1.5);
  EXPECT_FALSE(CollectInteractable());
  // Back by more than the interval, counting the seconds that pass meanwhile.
  game.w.engine.clock().Advance(-static_cast<double>(kGap + 10));
  // About 1.5 s passed before the jump and 1.5 s pass here, so the clock ends near kGap + 7 before
  // the stamp, still beyond the interval. A margin under 3 s would not be enough.
  game.w.Wait(1.5);
  EXPECT_TRUE(CollectInteractable()) << "the countdown takes the absolute difference, as the payment does";
  Collect();
  EXPECT_EQ(Coins(), kFirst + kRegular);
  game.w.Wait(1.5);
  EXPECT_FALSE(CollectInteractable()) << "and the next countdown starts from the new time";
}

TEST_F(DailyBonus, SettingTheClockBackByLessThanTheIntervalKeepsTheCountdown) {
  Start();
  Collect();
  // The absolute difference is about half the interval, too small to reopen the bonus.
  game.w.engine.clock().Advance(-static_cast<double>(kGap / 2));
  game.w.Wait(1.5);
  EXPECT_FALSE(CollectInteractable());
}

TEST_F(DailyBonus, ADamagedProfileNeitherStopsTheMenuNorLocksTheBonusAway) {
  auto& profile = *game.w.profile;
  // The damage is stored before Start so that the waking menu meets it: a month that does not
  // exist and a time that is not a number. FirstTimeReward is "Yes", so the regular amount is the
  // one due.
  profile.SetInt(P::IsDefaultDateTimeSet, 1);
  profile.SetInt(P::LastOpened_Month, 13);
  profile.SetString(P::LastTime, "soon");
  profile.SetString(P::FirstTimeReward, "Yes");
  profile.SetInt(P::ShowRemainingTime, 1);
  Start();
  EXPECT_TRUE(
      game.w.log.Contains("Daily bonus: the stored LastTime \"soon\" is not a number; counting from now"));
  bonus->DailyBonus();
  EXPECT_EQ(Coins(), kRegular);
  EXPECT_EQ(profile.GetInt(P::LastOpened_Month, 0), 6) << "the collection wrote a real stamp";
}

// WithParamInterface adds the parameter without a second Test base, so the DailyBonus fixture can
// be reused as it is.
class StoredLastTime : public DailyBonus, public ::testing::WithParamInterface<const char*> {};

TEST_P(StoredLastTime, BeyondTheClocksYearsCountsFromNowInsteadOfLockingTheBonus) {
  auto& profile = *game.w.profile;
  profile.SetInt(P::IsDefaultDateTimeSet, 1);
  profile.SetString(P::LastTime, GetParam());
  profile.SetString(P::FirstTimeReward, "Yes");
  profile.SetInt(P::ShowRemainingTime, 1);
  Start();
  game.w.Wait(1.5);
  EXPECT_TRUE(game.w.log.Contains(std::string("Daily bonus: the stored LastTime ") + GetParam() +
                                  " is beyond the clock's years; counting from now"));
  EXPECT_GT(bonus->RemainingTime, 0);
  // The upper bound matters as much as the warning: a countdown taken from the stored value could
  // keep the bonus shut far longer than one interval.
  EXPECT_LE(bonus->RemainingTime, kGap) << "at most one interval to wait";
}

// The first two are the ends of a signed 64-bit integer, where subtracting can overflow. The third
// fits easily, so parsing it successfully is not enough to accept it.
INSTANTIATE_TEST_SUITE_P(Frontend, StoredLastTime,
                         ::testing::Values("9223372036854775807", "-9223372036854775808", "999999999999999"));

// The panel says what pressing collect pays; pressing pays exactly that, and while nothing is due it says
// what the next bonus will pay instead.
TEST_F(DailyBonus, ThePanelShowsWhatCollectingPaysAndCollectingPaysExactlyThat) {
  Start();
  // A balance other than zero makes sure the payment is measured as a difference, not as the
  // total.
  game.w.profile->SetInt(MyGameConstants::XP, 40);
  // The amount is read before the press, because a paid collection closes the panel. The checks
  // inside are EXPECT, since ASSERT cannot be used in a function that returns a value.
  const auto shownThenPaid = [&] {
    EXPECT_TRUE(game.Press("dailybonusButtonAnimation"));
    const std::string shown = game.TextOf("collectAmountText");
    const int before = Coins();
    EXPECT_TRUE(game.Press("collect"));
    return std::pair{shown, Coins() - before};
  };
  const auto [first, firstPaid] = shownThenPaid();
  EXPECT_EQ(first, testing_support::PayoutText(firstPaid));
  EXPECT_EQ(firstPaid, kFirst);

  game.w.Wait(1.5);
  ASSERT_TRUE(game.Press("dailybonusButtonAnimation"));
  const std::string waiting = game.TextOf("collectAmountText");
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the changing countdown after it open.
  EXPECT_EQ(waiting.rfind("Next bonus: +" + std::to_string(kRegular) + " in ", 0), 0u) << waiting;
  const int before = Coins();
  bonus->DailyBonus();  // the button is not interactable; pressed all the same, it pays nothing
  EXPECT_EQ(Coins(), before);
  ASSERT_TRUE(game.Press("closeDailyBonus"));

  game.w.engine.clock().Advance(static_cast<double>(kGap + 10));
  game.w.Wait(1.5);
  const auto [regular, regularPaid] = shownThenPaid();
  EXPECT_EQ(regular, testing_support::PayoutText(regularPaid));
  EXPECT_EQ(regularPaid, kRegular);
}

}  // namespace
