/*
 * Checks the daily reward calendar from the stored claim to what the player sees. Rules about days
 * and time run on a bare world holding just the calendar component, while payouts, videos and
 * panel behaviour run through the whole menu by pressing its buttons. Both routes share the
 * profile: the last claimed day and its time stamp are written there before the first frame, the
 * calendar works out the claimable day from them and the clock, and a claim writes them back. The
 * payout itself is made by the panel component, which listens for claims.
 */
#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/daily_reward_ui.h"
#include "frontend/daily_rewards.h"
#include "frontend/daily_rewards_interface.h"
#include "frontend/round_trip_time.h"
#include "frontend/total_coinshandler.h"
#include "platform/engine/local_clock.h"
#include "platform/store/store_test_util.h"
#include "profile/my_game_constants.h"
#include "scenes/menu_world.h"
#include "support/menu_steps.h"
#include "support/test_world.h"

namespace {

using menu_testing::Answering;
using menu_testing::MenuWorld;
using P = ProfileLiterals;

constexpr std::int64_t kHour = DailyRewards::kTicksPerHour;
constexpr int kOffset = 60;  // the device's zone: UTC+01:00
// The optional is dereferenced without a check, so the literal must stay in the form that ParseIso
// accepts.
const engine::DateTime kToday = *engine::DateTime::ParseIso("2026-12-22T10:15:30");

// Stores a claim of `day` made `hoursAgo` hours before kToday.
void StoreClaim(store::ProfileStore& profile, int day, double hoursAgo) {
  profile.SetInt(P::LastReward, day);
  // Fractions and negative values both work: 23.9 hours gives 2026-12-21T10:21:30, and -30 puts
  // the claim in the future at 2026-12-23T16:15:30.
  const auto ticks = kToday.ticks() - static_cast<std::int64_t>(hoursAgo * static_cast<double>(kHour));
  profile.SetString(P::LastRewardTime, FormatRoundTrip(ticks, kOffset));
}

// StoreClaim writes its stamps with this same offset, so a stored time is read back unshifted and
// the hours between claim and clock are exactly those the test asked for.
void SetToday(engine::Engine& engine) {
  engine.clock().SetUtcOffsetMinutes(kOffset);
  engine.clock().Set(kToday);
}

// The smallest calendar: DailyRewards with `days` days and, when asked, its panel component (no widgets).
struct SmallCalendar {
  // Only builds the objects. No frame runs here, so a test can still write to the profile before
  // Start.
  explicit SmallCalendar(int days, bool withPanel = false) {
    SetToday(w.engine);
    auto& object = w.engine.CreateObject("DailyRewards");
    rewards = &object.AddComponent<DailyRewards>();
    // The list sets the length of the cycle and the text that gets logged, not the coins paid: day
    // 1 is listed as 10 Coins here, yet claiming it pays 600.
    for (int d = 1; d <= days; ++d) rewards->rewards.push_back({"Coins", 10 * d, {}});
    // Needed by tests that look at coins, because ClaimPrize records the claim but the panel pays
    // it.
    if (withPanel) panel = &object.AddComponent<DailyRewardsInterface>();
  }
  // The first frame lets the components start, which is when the stored claim is read. Profile
  // values for a test must be written before this call.
  void Start() { w.Frames(1); }
  // A balance that was never written reads as 0 too, so a result of 0 does not show that the key
  // exists.
  int Coins() const { return w.profile->GetInt(MyGameConstants::XP, 0); }

  // Holds the engine in which both components live, so the two pointers are valid only as long as
  // this world.
  testing_support::TestWorld w;
  DailyRewards* rewards = nullptr;
  DailyRewardsInterface* panel = nullptr;
};

// One stored claim and the day it should make claimable, where 0 means nothing can be claimed now.
struct DayCase {
  const char* what;
  std::optional<int> lastDay;  // nullopt: never claimed
  // Ignored when lastDay is empty, as no claim is stored then.
  double hoursAgo;
  int available;
  // Makes the test runner print the case by its description instead of its raw bytes.
  friend std::ostream& operator<<(std::ostream& o, const DayCase& c) { return o << c.what; }
};

class ClaimableDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(ClaimableDay, FollowsFromTheLastClaimAndTheTimeSinceIt) {
  const DayCase& c = GetParam();
  SmallCalendar calendar(5);
  if (c.lastDay) StoreClaim(*calendar.w.profile, *c.lastDay, c.hoursAgo);
  calendar.Start();
  EXPECT_EQ(calendar.rewards->availableReward, c.available);
}

// The limits are inclusive at the lower end: under 24 hours nothing is due, from 24 to just under
// 48 the next day is, and from 48 on the streak is lost and day 1 returns. Day 5 of 5 claimed 30
// hours ago wraps to day 1. A claim lying 30 hours ahead of the clock still leads to the next day,
// so 2 gives 3.
INSTANTIATE_TEST_SUITE_P(
    Frontend, ClaimableDay,
    ::testing::Values(DayCase{"never claimed", std::nullopt, 0, 1}, DayCase{"same day", 1, 23.9, 0},
                      DayCase{"after 24 hours", 1, 24, 2}, DayCase{"after 47 hours", 3, 47.9, 4},
                      DayCase{"after 48 hours", 3, 48, 1}, DayCase{"after a week", 2, 24 * 7, 1},
                      DayCase{"after the last day", 5, 30, 1}, DayCase{"clock set back a day", 2, -30, 3}));

// One calendar day claimed through the menu. The profile starts without coins, so `coins` is both
// the payout and the final balance.
struct PayoutCase {
  int day;
  // Profile keys of characters set to 1 before the start; they decide which character a character
  // day hands out.
  std::vector<const char*> ownedBefore;
  int coins;
  const char* characterGiven;  // nullptr: none
  const char* popup;
  friend std::ostream& operator<<(std::ostream& o, const PayoutCase& c) { return o << "day " << c.day; }
};

class CalendarPayout : public ::testing::TestWithParam<PayoutCase> {};

TEST_P(CalendarPayout, PaysTheDaysRewardAndRecordsTheClaim) {
  const PayoutCase& c = GetParam();
  MenuWorld game;
  SetToday(game.w.engine);
  // A claim of the previous day 30 hours ago falls between the 24 and 48 hour limits, which makes
  // exactly c.day claimable. Day 1 needs no stored claim.
  if (c.day > 1) StoreClaim(*game.w.profile, c.day - 1, 30);
  for (const char* key : c.ownedBefore) game.w.profile->SetInt(key, 1);
  game.StartGame();
  ASSERT_TRUE(game.Press("openDailyRewards"));
  ASSERT_TRUE(game.Press("buttonClaim"));

  EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::XP, 0), c.coins);
  EXPECT_EQ(game.TextOf("TotalCoinsText"), std::to_string(c.coins));
  // Goes through all five characters, so a wrongly granted one is caught as well as a missing one.
  for (const char* key : {"robot1", "robot2", "robot3", "robot4", "robot5"}) {
    bool owned = c.characterGiven && std::string(key) == c.characterGiven;
    // The comparison binds tighter than `|=`, so the flag stays true once one of the earlier keys
    // matches.
    for (const char* before : c.ownedBefore) owned |= std::string(key) == before;
    EXPECT_EQ(game.w.profile->GetInt(key, 0), owned ? 1 : 0) << key;
  }
  EXPECT_TRUE(game.Shown("panelReward"));
  EXPECT_EQ(game.w.engine.FindObjectOfType<DailyRewardsInterface>()->textReward->text, c.popup);
  EXPECT_EQ(game.w.profile->GetInt(P::LastReward, 0), c.day);
  // The first 19 characters are the date and time down to the second; the fraction and the zone
  // offset are left out of the comparison.
  EXPECT_EQ(game.w.profile->GetString(P::LastRewardTime, "").substr(0, 19), "2026-12-22T10:15:30");
  EXPECT_FALSE(game.Shown("buttonClaim")) << "nothing more to claim today";
  EXPECT_TRUE(game.Shown("buttonClose"));
}

// Day 2 gives the first character not yet owned: robot1 on an empty profile, robot3 when 1 and 2
// are there. With all five owned nothing is added, but the popup text and the recorded claim are
// the same. Day 4 depends on a video and is covered by VideoDay.
INSTANTIATE_TEST_SUITE_P(
    Frontend, CalendarPayout,
    ::testing::Values(
        PayoutCase{1, {}, 600, nullptr, "You got 600 Coins!"},
        PayoutCase{2, {}, 0, "robot1", "You got New Character!"},
        PayoutCase{2, {"robot1", "robot2"}, 0, "robot3", "You got New Character!"},
        PayoutCase{
            2, {"robot1", "robot2", "robot3", "robot4", "robot5"}, 0, nullptr, "You got New Character!"},
        PayoutCase{3, {}, 1000, nullptr, "You got 1000 Coins!"},
        PayoutCase{5, {}, 3000, nullptr, "You got 3000 Coins!"}));

// A stored number outside its usable range, together with the log line that reports it.
struct StoredExtreme {
  const char* what;
  int debugHours;
  int lastReward;
  const char* logLine;
  int available;  // the day claimable after a claim 30 hours ago
};

// A rejected DebugTime leaves the claim of day 1 standing, so 30 hours later day 2 is due. A
// rejected LastReward counts as no claim at all, so day 1 is due whatever the stored time says.
TEST(CalendarStoredExtremes, ReadAsDefaultsWithALogLineAndLeaveADayToClaim) {
  const StoredExtreme cases[] = {
      {"DebugTime at the largest int", INT_MAX, 1,
       " The stored DebugTime 2147483647 hours is beyond the clock's years; reads as 0.", 2},
      {"DebugTime at the smallest int", INT_MIN, 1,
       " The stored DebugTime -2147483648 hours is beyond the clock's years; reads as 0.", 2},
      {"LastReward at the largest int", 0, INT_MAX,
       " The stored LastReward 2147483647 is no day of the calendar; reads as 0.", 1},
      {"LastReward below the first day", 0, -3,
       " The stored LastReward -3 is no day of the calendar; reads as 0.", 1},
  };
  for (const StoredExtreme& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew in each round, so neither the log nor the profile of one case can satisfy the
    // next.
    SmallCalendar calendar(5);
    StoreClaim(*calendar.w.profile, c.lastReward, 30);
    calendar.w.profile->SetInt(P::DebugTime, c.debugHours);
    calendar.Start();
    EXPECT_TRUE(calendar.w.log.Contains(c.logLine));
    EXPECT_EQ(calendar.rewards->availableReward, c.available);
  }
}

// The panel has payouts for five days only. On day 6 of a seven-day cycle the claim must still be
// recorded, otherwise the cycle could not move on to day 7.
TEST(CalendarPayoutTest, DaysBeyondTheFifthOfALongerCyclePayNothingButAreRecorded) {
  SmallCalendar calendar(7, /*withPanel=*/true);
  StoreClaim(*calendar.w.profile, 5, 30);
  calendar.Start();
  ASSERT_EQ(calendar.rewards->availableReward, 6);
  calendar.rewards->ClaimPrize();
  EXPECT_EQ(calendar.Coins(), 0);
  // Asks for the key rather than its value, which shows that no character was written, not even as
  // 0.
  EXPECT_FALSE(calendar.w.profile->HasKey(MyGameConstants::robot1));
  EXPECT_EQ(calendar.w.profile->GetInt(P::LastReward, 0), 6);
  // The log text comes from the reward list, 10 * 6 = 60 Coins, although the balance stays at 0.
  EXPECT_TRUE(calendar.w.log.Contains(" Reward [60 Coins] Claimed!"));
}

TEST(CalendarPayoutTest, ClaimingTwiceOnOneDayIsRefusedWithALogLine) {
  SmallCalendar calendar(5, /*withPanel=*/true);
  calendar.Start();
  calendar.rewards->ClaimPrize();
  // No frame runs between the two calls, so the refusal has to come from state that the first
  // claim changed at once. A second payout would show as 1200.
  calendar.rewards->ClaimPrize();
  EXPECT_EQ(calendar.Coins(), 600);
  EXPECT_TRUE(calendar.w.log.Contains("Error! The player is trying to claim the same reward twice."));
}

TEST(CalendarPayoutTest, ADisabledPanelNoLongerReceivesClaims) {
  SmallCalendar calendar(5, /*withPanel=*/true);
  calendar.Start();
  calendar.panel->SetEnabled(false);
  calendar.rewards->ClaimPrize();
  EXPECT_EQ(calendar.Coins(), 0) << "unsubscribed on disable";
  EXPECT_EQ(calendar.w.profile->GetInt(P::LastReward, 0), 1) << "the claim itself is recorded";
  calendar.panel->SetEnabled(true);
  // Reset drops the recorded claim and CheckRewards works out the claimable day again. It is day 1
  // once more, and this time the enabled panel pays its 600 coins.
  calendar.rewards->Reset();
  calendar.rewards->CheckRewards();
  calendar.rewards->ClaimPrize();
  EXPECT_EQ(calendar.Coins(), 600);
}

// The parameter is how the ad is answered: watched to the end or closed early.
class VideoDay : public ::testing::TestWithParam<adsdk::AnswerMode> {};

TEST_P(VideoDay, ShowsTheVideoLookAndGivesTheNextCharacterOnlyForAWatchedVideo) {
  MenuWorld game(":memory:", Answering(GetParam()));
  SetToday(game.w.engine);
  // Day 3 claimed 30 hours ago makes day 4 due, the day whose reward depends on a video. With
  // robot1 owned already, the next character is robot2.
  StoreClaim(*game.w.profile, 3, 30);
  game.w.profile->SetInt(MyGameConstants::robot1, 1);
  game.StartGameWithAds();
  auto* panel = game.w.engine.FindObjectOfType<DailyRewardsInterface>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(game.Press("openDailyRewards"));
  EXPECT_EQ(game.w.engine.Find("claimLook")->GetComponent<ui::Image>()->sprite, panel->WatchVideo);
  ASSERT_TRUE(game.Press("buttonClaim"));
  EXPECT_TRUE(game.w.log.Contains("Nimbo Plugin::RewardedAd Called"));
  // The answer to the ad arrives after the press, so the result can be checked only once some
  // frames have run.
  game.Frames(3);
  const bool watched = GetParam() == adsdk::AnswerMode::Watch;
  EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::robot2, 0), watched ? 1 : 0);
  EXPECT_EQ(game.w.profile->GetInt(P::LastReward, 0), 4) << "recorded either way";
}

INSTANTIATE_TEST_SUITE_P(Frontend, VideoDay,
                         ::testing::Values(adsdk::AnswerMode::Watch, adsdk::AnswerMode::Close));

// Two games run one after the other on the same profile file, since the rule depends on what a
// first run leaves behind.
TEST(CalendarPanel, OpensByItselfOnTheFirstStartOnlyAndTheMenuButtonReopensIt) {
  // Declared before the games so that the directory is removed only after the last one has been
  // destroyed.
  store::testing::TempDir dir;
  const std::string path = (dir.path() / "profile.sqlite3").string();
  {
    // The inner block ends the first game before the second opens the file, like quitting and
    // starting the app again.
    MenuWorld game(path);
    game.StartGame();
    EXPECT_TRUE(game.Shown("canvas"));
    EXPECT_EQ(game.TextOf("textTimeDue"), "You can claim your reward!");
    EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::IsfirsttimeReward, 0), 1);
    ASSERT_TRUE(game.Press("buttonCloseWindow"));
    EXPECT_FALSE(game.Shown("canvas"));
  }
  MenuWorld again(path);
  again.StartGame();
  EXPECT_FALSE(again.Shown("canvas"));
  ASSERT_TRUE(again.Press("openDailyRewards"));
  EXPECT_TRUE(again.Shown("canvas"));
  EXPECT_TRUE(again.Shown("buttonClaim")) << "day 1 is still unclaimed";
}

TEST(CalendarPanel, AfterAClaimTheStatusCountsDownAndTheNextDayBecomesClaimableOnItsOwn) {
  MenuWorld game;
  SetToday(game.w.engine);
  game.StartGame();
  // No button opens the calendar here, because on a fresh profile it opens by itself.
  ASSERT_TRUE(game.Press("buttonClaim"));
  auto* label = game.w.engine.FindObjectOfType<TotalCoinshandler>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->totalCoinsText->text, "600") << "the calendar's own coin label shows the payout at once";
  ASSERT_TRUE(game.Press("buttonCloseReward"));
  EXPECT_FALSE(game.Shown("canvas")) << "the calendar does not stay open";
  game.Frames(1);
  auto* panel = game.w.engine.FindObjectOfType<DailyRewardsInterface>();
  // Slightly less than 24 hours remain by now, and the unfinished second is dropped, which gives
  // 23:59:59 and not 24:00:00.
  EXPECT_EQ(panel->textTimeDue->text, "Come back in 23:59:59 for your next reward");

  auto* rewards = game.w.engine.FindObjectOfType<DailyRewards>();
  // This field counts ticks, while the profile keeps hours: the 24 * kHour added here is stored as
  // 24.
  rewards->debugTime += 24 * kHour;
  game.Frames(1);
  ASSERT_TRUE(game.Press("openDailyRewards"));
  EXPECT_EQ(game.TextOf("textTimeDue"), "You can claim your reward!");
  EXPECT_TRUE(game.Shown("buttonClaim"));
  ASSERT_TRUE(game.Press("buttonClaim"));
  EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::robot1, 0), 1) << "day 2";
  EXPECT_EQ(game.w.profile->GetInt(P::DebugTime, 0), 24) << "the offset is kept in whole hours";
}

TEST(CalendarPanel, ADeviceClockSetWhileTheMenuRunsIsReadAgainAndRedrawsThePanel) {
  MenuWorld game;
  SetToday(game.w.engine);
  game.StartGame();
  ASSERT_TRUE(game.Press("buttonClaim"));
  ASSERT_TRUE(game.Press("buttonCloseReward"));
  auto* panel = game.w.engine.FindObjectOfType<DailyRewardsInterface>();
  // Advance takes seconds, so this moves the clock 25 hours on, past the 24 hour limit but short
  // of the 48 hours that would end the streak.
  game.w.engine.clock().Advance(25 * 3600);
  game.Frames(1);
  EXPECT_TRUE(panel->readyToClaim);
  EXPECT_EQ(panel->dailyRewardsUI[1]->state, DailyRewardState::UNCLAIMED_AVAILABLE);
  // The net effect of both moves is one hour after the claim. Just under 23 hours remain, hence
  // 22:59; the seconds are cut off below as they depend on the frames run.
  game.w.engine.clock().Advance(-25 * 3600 + 3600);
  game.Frames(1);
  EXPECT_FALSE(panel->readyToClaim) << "set back to an hour after the claim";
  EXPECT_EQ(panel->dailyRewardsUI[1]->state, DailyRewardState::UNCLAIMED_UNAVAILABLE);
  EXPECT_EQ(panel->textTimeDue->text.substr(0, 18), "Come back in 22:59");
}

TEST(CalendarPanel, TilesShowTheirDayRewardAndWhetherTheyAreClaimedLockedOrDue) {
  MenuWorld game;
  SetToday(game.w.engine);
  // A claim of day 2 made 25 hours ago gives every tile state at once: days 1 and 2 claimed, day 3
  // due, days 4 and 5 locked.
  StoreClaim(*game.w.profile, 2, 25);
  game.StartGame();
  auto* panel = game.w.engine.FindObjectOfType<DailyRewardsInterface>(true);
  // Must stop the test on failure, because the loop below indexes five tiles.
  ASSERT_EQ(panel->dailyRewardsUI.size(), 5u);
  const DailyRewardState expected[] = {
      DailyRewardState::CLAIMED, DailyRewardState::CLAIMED, DailyRewardState::UNCLAIMED_AVAILABLE,
      DailyRewardState::UNCLAIMED_UNAVAILABLE, DailyRewardState::UNCLAIMED_UNAVAILABLE};
  for (std::size_t i = 0; i < 5; ++i) {
    const DailyRewardUI& tile = *panel->dailyRewardsUI[i];
    EXPECT_EQ(tile.day, static_cast<int>(i) + 1);
    EXPECT_EQ(tile.textDay->text, "Day " + std::to_string(i + 1));
    EXPECT_EQ(tile.state, expected[i]) << "day " << i + 1;
    // The overlay lies on claimed and locked tiles alike and differs just in its sprite; the tile
    // that is due has none.
    const bool covered = expected[i] != DailyRewardState::UNCLAIMED_AVAILABLE;
    EXPECT_EQ(tile.imageRewardBackground->gameObject().activeSelf(), covered);
    if (covered) {
      EXPECT_EQ(tile.imageRewardBackground->sprite,
                expected[i] == DailyRewardState::CLAIMED ? tile.ClaimImage : tile.LockImage);
    }
  }
  EXPECT_EQ(panel->dailyRewardsUI[2]->textReward->text, "1000 Coins");
  EXPECT_EQ(panel->dailyRewardsUI[3]->textReward->text, "Character for a Video");
  EXPECT_EQ(game.w.engine.Find("claimLook")->GetComponent<ui::Image>()->sprite, panel->Getit);
  EXPECT_FALSE(game.Shown("panelDebug")) << "the test tools are off in the game";
}

TEST(CalendarPanel, AnUnreadableLastClaimTimeCountsAsNeverClaimed) {
  MenuWorld game;
  SetToday(game.w.engine);
  game.w.profile->SetInt(P::LastReward, 3);
  // Not in the round-trip form, so the time cannot be read. The stored day 3 is then dropped with
  // it, and the claim pays day 1 instead of day 4.
  game.w.profile->SetString(P::LastRewardTime, "22/12/2026 10:15");
  game.StartGame();
  EXPECT_TRUE(
      game.w.log.Contains(" Last claim time \"22/12/2026 10:15\" is unreadable; treated as never claimed."));
  ASSERT_TRUE(game.Press("openDailyRewards"));
  ASSERT_TRUE(game.Press("buttonClaim"));
  EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::XP, 0), 600) << "day 1";
}

struct DueCase {
  std::int64_t ticks;
  const char* text;
};

// Hours are not wrapped at 24, so 30 hours read as 30:00:00. Parts of a second are cut, never
// rounded up: one second and one tick is still 00:00:01. An hour and 61 seconds carries into the
// minutes as 01:01:01.
TEST(CalendarPanel, TheStatusLineShowsTheWholeHoursMinutesAndSecondsLeft) {
  const DueCase cases[] = {
      {24 * kHour, "Come back in 24:00:00 for your next reward"},
      {kHour + 61 * engine::kTicksPerSecond, "Come back in 01:01:01 for your next reward"},
      {engine::kTicksPerSecond + 1, "Come back in 00:00:01 for your next reward"},
      {30 * kHour, "Come back in 30:00:00 for your next reward"},
  };
  for (const DueCase& c : cases) EXPECT_EQ(DailyRewardsInterface::TimeDueText(c.ticks), c.text);
}

}  // namespace
