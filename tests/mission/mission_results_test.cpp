// The complete dialog's results: kills, time, accuracy and headshots, and the level's best time.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "mission/mission_results.h"
#include "mission_world.h"
#include "platform/engine/log.h"
#include "platform/shooter/heading.h"
#include "platform/store/profile_store.h"

namespace mission_testing {
namespace {

constexpr int kLevel = 3;  // one soldier

std::string Text(const engine::Ref<ui::Text>& text) {
  return text ? text->text : "<none>";
}

// Looks at `point` and fires the weapon in hand once, then waits out the slowest weapon's interval.
void FireAt(MissionWorld& m, const glm::vec3& point) {
  const engine::GameObject* eye = m.Player().gameObject().Find(shooter::FirstPersonPlayer::kCameraName);
  // The direction is taken from the camera, not from the player's feet, so the line of sight
  // passes through the point at any height.
  const glm::vec3 to = point - eye->transform().position();
  m.Player().SetLook(shooter::HeadingOf(to), shooter::ElevationOf(to));
  // One frame passes between the turn and the trigger, so the shot does not share a frame with the
  // change of look.
  m.Frames(1);
  m.Player().GetComponent<shooter::PlayerInput>()->Pulse({.fire = true});
  m.Wait(0.9);
}

// The position is read at the moment of the call, so a second shot follows a part that has moved.
// The part must exist, as the result of Find is not checked.
glm::vec3 PartOf(shooter::EnemyHealth& enemy, const char* part) {
  return enemy.gameObject().Find(part)->transform().position();
}

// Plays `seconds` of level 3 from the briefing's OK and completes it.
void CompleteIn(MissionWorld& m, double seconds) {
  m.StartPlaying(kLevel);  // OK, then 0.6 s of play
  // StartPlaying has already used 0.6 s, so seconds must be at least that: 9.0 waits another 8.4.
  m.Wait(seconds - 0.6);
  m.KillAll();
  m.Wait(2.1);
  ASSERT_TRUE(m.Shown(m.G().level_complete));
}

// The fallback of -1 keeps "nothing stored" apart from every real time, so a missing record fails
// the comparison.
float StoredBest(const MissionWorld& m) {
  return m.w.profile->GetFloat(MyGameConstants::BestTimeKey(false, kLevel), -1.0f);
}

TEST(MissionResults, CountTriggerPullsThatHurtAnEnemyAndThePlayersKills) {
  enum class Plan { PistolMissHeadHead, ShotgunBlast, KnifeTwice, Nothing };
  struct Case {
    const char* name;
    Plan plan;
    const char* kills;
    const char* accuracy;
    const char* headshots;
  };
  // Accuracy is trigger pulls that hurt an enemy over all pulls, cut down to a whole percent: 2 of
  // 3 is 66.67 and shows 66%. With no shots fired there is nothing to divide by and a dash is
  // shown. Headshots count hits, not kills, so two of them go with one kill.
  for (const Case c : {Case{"a miss and two headshots", Plan::PistolMissHeadHead, "1", "66%", "2"},
                       Case{"one blast of pellets is one shot", Plan::ShotgunBlast, "0", "100%", "0"},
                       Case{"the knife fires no shots", Plan::KnifeTwice, "1", "-", "0"},
                       Case{"no shot at all", Plan::Nothing, "0", "-", "0"}}) {
    SCOPED_TRACE(c.name);
    MissionWorld m;
    m.StartPlaying(1);  // two soldiers: the first kill leaves the mission in play
    shooter::EnemyHealth& enemy = *m.Enemies()[0];
    const glm::vec3 feet = enemy.transform().position();
    switch (c.plan) {
      case Plan::PistolMissHeadHead:
        m.Player().Teleport(feet - glm::vec3(0, 0, 3));
        // From behind the soldier this line runs south-east, away from both soldiers, so the pull
        // counts as a shot that hurt nobody.
        FireAt(m, {19, 1.5f, 0});  // the east wall
        FireAt(m, PartOf(enemy, "Head"));
        FireAt(m, PartOf(enemy, "Head"));
        break;
      case Plan::ShotgunBlast:
        m.Weapons().SetOwned(3, true);
        m.Weapons().Select(3);
        m.Player().Teleport(feet - glm::vec3(0, 0, 2));
        // Aims 0.2 m below the body's position, farther from the head, since this row expects no
        // headshot.
        FireAt(m, PartOf(enemy, "Body") - glm::vec3(0, 0.2f, 0));
        break;
      case Plan::KnifeTwice:
        m.Weapons().Select(1);
        m.Player().Teleport(feet - glm::vec3(0, 0, 1));
        FireAt(m, PartOf(enemy, "Body"));
        FireAt(m, PartOf(enemy, "Body"));
        break;
      case Plan::Nothing:
        break;
    }
    // Has to come before KillAll, after which every soldier is dead and the plan's own result can
    // no longer be told.
    EXPECT_EQ(enemy.dead(), std::string(c.kills) == "1");
    m.KillAll();  // not the player's kills
    m.Wait(2.1);
    ASSERT_TRUE(m.Shown(m.G().level_complete));
    EXPECT_EQ(Text(m.G().resultKillsText), c.kills);
    EXPECT_EQ(Text(m.G().resultAccuracyText), c.accuracy);
    EXPECT_EQ(Text(m.G().resultHeadshotsText), c.headshots);
  }
}

// All three runs share one world, and so one profile, which is how each run meets the best time
// left by the one before.
TEST(MissionResults, OnlyAFasterCompletionIsTheNewBestAndThePauseDoesNotCount) {
  MissionWorld m;
  struct Run {
    double played;
    double paused;
    const char* time;
    bool newBest;
    const char* best;
  };
  // The first completion sets a best; the second is faster even with 10 s of pause in it; the third is not.
  for (const Run r : {Run{8.4, 0, "0:08", true, "0:08"}, Run{4.5, 10, "0:04", true, "0:04"},
                      Run{6.2, 0, "0:06", false, "0:04"}}) {
    SCOPED_TRACE(r.time);
    m.StartPlaying(kLevel);
    // The two halves add up to the played time, counting the 0.6 s from StartPlaying: 8.4 gives
    // 0.6 + 3.6 + 4.2. The pause falls between them, so played must be above 1.2.
    m.Wait(r.played / 2 - 0.6);
    if (r.paused > 0) {
      ASSERT_TRUE(m.Press("pause_game_play"));
      m.Wait(r.paused);
      ASSERT_TRUE(m.Press("resume_game_play"));
    }
    m.Wait(r.played / 2);
    m.KillAll();
    m.Wait(2.1);
    ASSERT_TRUE(m.Shown(m.G().level_complete));
    ASSERT_TRUE(m.G().missionResults().seconds);
    // The times sit well away from whole seconds, so an error within 0.05 cannot change the text
    // checked next.
    EXPECT_NEAR(*m.G().missionResults().seconds, r.played, 0.05);
    EXPECT_EQ(Text(m.G().resultTimeText), r.time);
    EXPECT_EQ(m.Shown(m.G().newBestMark), r.newBest);
    EXPECT_EQ(Text(m.G().bestTimeText), r.best);
  }
  EXPECT_NEAR(StoredBest(m), 4.5, 0.05);
  EXPECT_FALSE(m.w.profile->HasKey(MyGameConstants::BestTimeKey(true, kLevel))) << "the other campaign's";
}

// The failed run lasts about 1.6 s, shorter than the stored 9.0, so it would replace the best if
// failures were recorded.
TEST(MissionResults, AFailedMissionStoresNoBestTime) {
  MissionWorld m;
  CompleteIn(m, 9.0);
  m.StartPlaying(kLevel);
  m.Wait(1.0);
  m.Player().Kill();
  m.Wait(2.1);
  ASSERT_TRUE(m.Shown(m.G().level_fail));
  EXPECT_NEAR(StoredBest(m), 9.0, 0.05);
}

TEST(MissionResults, TheCompleteDialogKeepsItsTextsAndButtons) {
  MissionWorld m;
  CompleteIn(m, 3.0);
  struct Shown {
    const char* name;
    const char* text;
  };
  // The mission starts with 0 coins, which is why the amount earned and the balance both read 200.
  for (const Shown s : {Shown{"completeTitle", "MISSION COMPLETE"}, Shown{"earnedLabel", "Coins earned"},
                        Shown{"balanceLabel", "Balance"}, Shown{"LevelCompleteEnergyBarLabel", "Energy"},
                        Shown{"XpNewText", " 200"}, Shown{"Xptext", " 200"},
                        Shown{"DoubleCoinRewardedVideoShow", "Double Reward (video)"}, Shown{"home", "Home"},
                        Shown{"next_button_pressed", "Next"}}) {
    engine::GameObject* o = m.G().level_complete->Find("level_completeBox/" + std::string(s.name));
    ASSERT_NE(o, nullptr) << s.name;
    const auto* button = o->GetComponent<ui::Button>();
    const auto* text = o->GetComponent<ui::Text>();
    // A button is compared by its label and anything else by its text; an object with neither
    // yields "<no text>" and fails.
    EXPECT_EQ(button ? button->label : text ? text->text : "<no text>", s.text) << s.name;
  }
}

TEST(BestTime, AStoredValueThatIsNoTimeReadsAsNoneAndAnyCompletionReplacesIt) {
  engine::Log log;
  auto profile = store::ProfileStore::Open(":memory:", log);
  const std::string key = MyGameConstants::BestTimeKey(false, 2);
  EXPECT_EQ(key, "BestTimePrefs2");
  // A plain "is it faster" test would keep some of these for good: 95 is not less than -5, 0 or
  // NaN. Each pass overwrites the 95 left by the previous one.
  for (const float stored :
       {-5.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e9f}) {
    SCOPED_TRACE(stored);
    profile->SetFloat(key, stored);
    EXPECT_FALSE(mission_results::BestTime(*profile, false, 2));
    EXPECT_TRUE(mission_results::RecordCompletion(*profile, false, 2, 95.0));
    EXPECT_FLOAT_EQ(profile->GetFloat(key), 95.0f);
  }
  // The loop leaves 95 stored, so this checks that a new best must be strictly faster.
  EXPECT_FALSE(mission_results::RecordCompletion(*profile, false, 2, 95.0)) << "the same time is no new best";
}

// Seconds are padded to two digits, so 65 splits into 1 and 05, while minutes are not padded.
TEST(BestTime, ShowsAsMinutesAndSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  // A started second is not shown, but a sum of frame times just under a whole second is that second.
  for (const Case c : {Case{7.9, "0:07"}, Case{65, "1:05"}, Case{600, "10:00"}, Case{19.9999999, "0:20"}})
    EXPECT_EQ(mission_results::TimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace mission_testing
