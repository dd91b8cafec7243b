// The road of a mission through its controller: start, briefing, play controls, pause, end signals.
#include <gtest/gtest.h>

#include "mission/time_script.h"
#include "mission_world.h"
#include "platform/engine/input.h"

namespace mission_testing {
namespace {

using State = MissionState;

TEST(MissionStart, SwitchesOnTheStoredLevelOnlyAndBriefsAfterTheLoadingScreen) {
  MissionWorld m;
  m.StartGame();  // analytics is ready
  m.StartMission(3);
  // Index 0 is skipped because levels are numbered from 1. Every other root is checked, so a
  // second level left on would be caught.
  for (std::size_t i = 1; i < m.G().totalLevels.size(); ++i)
    EXPECT_EQ(m.Shown(m.G().totalLevels[i]), i == 3) << "level root " << i;
  const auto events = m.EventNames();
  EXPECT_NE(std::find(events.begin(), events.end(), "Level_Started3"), events.end());
  EXPECT_TRUE(m.Shown(m.G().loadingScreenObject));
  EXPECT_EQ(m.G().state(), State::Loading);

  // Long enough for the loading screen to give way to the briefing; most tests here that need the
  // briefing wait the same time.
  m.Wait(2.1);
  EXPECT_FALSE(m.Shown(m.G().loadingScreenObject));
  EXPECT_TRUE(m.Shown(m.G().objective_dailoug));
  EXPECT_EQ(m.G().objectives->text, "Level 3: eliminate every enemy");
  EXPECT_TRUE(m.G().objectivesPart2->enabled());
  EXPECT_EQ(m.G().state(), State::Briefing);
  EXPECT_FALSE(m.Shown(m.Level().Enemies)) << "enemies wait for the OK";
}

TEST(MissionStart, LevelOneBriefsWithItsFirstTextAloneAndShowsTheTutorial) {
  MissionWorld m;
  m.StartMission(1);
  m.Wait(2.1);
  // Level 1 turns off the second text and its picture as components, where level 3 above keeps the
  // second text on.
  EXPECT_FALSE(m.G().objectivesPart2->enabled());
  EXPECT_FALSE(m.G().imageobj2->enabled());
  EXPECT_TRUE(m.Shown(m.G().tutorialCanvas));
  m.Press("Ok_dailoug_pressed");
  // The controls come half a second after the OK, so 0.6 s is just past that.
  m.Wait(0.6);
  EXPECT_TRUE(m.Shown(m.G().tutorial));
  EXPECT_TRUE(m.Shown(m.G().gp_3));
}

// The stored 42 is replaced in selectedLevel_Prefs itself, so whatever reads that field afterwards
// sees level 1.
TEST(MissionStart, AStoredLevelTheSceneDoesNotHavePlaysLevelOne) {
  MissionWorld m;
  m.StartMission(42);
  EXPECT_EQ(m.G().selectedLevel_Prefs, 1);
  EXPECT_TRUE(m.Shown(m.G().totalLevels[1]));
}

TEST(MissionStart, TheAmmunitionOfferDependsOnTheLevel) {
  for (int level : {4, 5}) {
    MissionWorld m;
    m.StartMission(level);
    // Each button is asked for its own switch, so the answer does not depend on whether the
    // objects above it are active yet.
    EXPECT_EQ(m.G().GetAmmosButton1->activeSelf(), level == 4);
    EXPECT_EQ(m.G().GetAmmosButton2->activeSelf(), level == 5);
  }
}

TEST(MissionStart, OkSwitchesTheEnemiesOnAndTheControlsComeHalfASecondLater) {
  MissionWorld m;
  m.StartMission(3);
  m.Wait(2.1);
  EXPECT_FALSE(m.Player().GetComponent<shooter::PlayerInput>()->enabled()) << "no play during the briefing";
  m.Press("Ok_dailoug_pressed");
  // After one frame the mission already counts as playing and the enemies are on, but the controls
  // are still hidden; the two must not be taken for the same moment.
  m.Frames(1);
  EXPECT_EQ(m.G().state(), State::Playing);
  EXPECT_TRUE(m.Shown(m.Level().Enemies));
  EXPECT_TRUE(m.Shown(m.G().MiniMap));
  EXPECT_FALSE(m.Shown(m.G().gp_1));
  m.Wait(0.5);
  EXPECT_TRUE(m.Shown(m.G().gp_1));
  EXPECT_TRUE(m.Shown(m.G().gp_3));
  EXPECT_TRUE(m.Player().GetComponent<shooter::PlayerInput>()->enabled());
}

TEST(MissionCounters, KillBarAndCounterSwitch) {
  MissionWorld m;
  m.StartPlaying(3);
  m.G().UpdateTotalKills(10, 7);
  // The second argument is the number still alive: 7 of 10 left means 3 killed, a fill of 0.3.
  EXPECT_FLOAT_EQ(m.G().TargetsKilled->fillAmount, 0.3f);
  // A total of 0 has no fraction to show, so the bar's parent is switched off instead.
  m.G().UpdateTotalKills(0, 0);
  EXPECT_FALSE(m.G().TargetsKilled->gameObject().parent()->activeSelf());

  struct Case {
    int i;
    bool kills, pickups;
  };
  // 0 selects the kill counter, 1 the pickup counter, and 2 hides both.
  for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
    m.G().HandleCounter(c.i);
    EXPECT_EQ(m.G().KillCounter->activeSelf(), c.kills) << c.i;
    EXPECT_EQ(m.G().PickupCounter->activeSelf(), c.pickups) << c.i;
  }
}

TEST(MissionEnd, EveryCountedKillMovesTheBarAndTheLastCompletesAfterTwoSeconds) {
  MissionWorld m;
  m.StartPlaying(1);
  auto enemies = m.Enemies();
  ASSERT_EQ(enemies.size(), 2u);
  m.Kill(*enemies[0]);
  // One of two soldiers is dead, so the bar stands at half.
  EXPECT_FLOAT_EQ(m.G().TargetsKilled->fillAmount, 0.5f);
  // The search includes inactive objects, so the text is found even if the dialogue is closed.
  EXPECT_EQ(m.G().LevelTaskDialogue->GetComponentsInChildren<ui::Text>(true).front()->text,
            "Now kill this Enemy");
  m.Kill(*enemies[1]);
  // The last kill moves the state to Ending and hides the controls at once; only the result screen
  // waits. The checks at 1.9 s and 2.1 s bracket its delay.
  EXPECT_EQ(m.G().state(), State::Ending);
  EXPECT_FALSE(m.Shown(m.G().gp_1));
  m.Wait(1.9);
  EXPECT_FALSE(m.Shown(m.G().level_complete));
  m.Wait(0.2);
  EXPECT_TRUE(m.Shown(m.G().level_complete));
  EXPECT_EQ(m.G().state(), State::Ended);
  EXPECT_FALSE(m.Shown(m.G().totalLevels[1])) << "the level is switched off";
}

TEST(MissionEnd, TheFirstEndSignalDecides) {
  for (bool deathFirst : {true, false}) {
    MissionWorld m;
    m.StartPlaying(3);
    if (deathFirst)
      m.Player().Kill();
    else
      m.KillAll();
    // One second lies inside the two-second ending delay, so the rival signal arrives while the
    // first is decided but not yet shown.
    m.Wait(1.0);
    if (deathFirst)
      m.KillAll();
    else
      m.Player().Kill();
    m.Wait(3.0);
    EXPECT_EQ(m.Shown(m.G().level_fail), deathFirst);
    EXPECT_EQ(m.Shown(m.G().level_complete), !deathFirst);
    // The mission starts with 6 energy bars; a failure costs 2, a win none.
    EXPECT_EQ(m.Int(MyGameConstants::EnergyBars), deathFirst ? 4 : 6)
        << "energy is lowered by a failure only";
  }
}

TEST(MissionEnd, PropsCompleteOnTheEighthCountedOnceEach) {
  MissionWorld m;
  m.StartPlaying(2);
  m.G().HandleCounter(1);
  for (int i = 0; i < 8; ++i) {
    // The eight props stand 4 m apart along x, from -14 to 14, so each step of the loop enters the
    // next one.
    m.Player().Teleport({-14.0f + 4.0f * static_cast<float>(i), 0, 0});
    m.Frames(3);
    m.Player().Teleport({-14.0f + 4.0f * static_cast<float>(i), 0, 0.3f});  // stays in: counts once
    m.Frames(3);
    EXPECT_EQ(m.G().Level2CollectionProps, i + 1);
    // The outcome is fixed as soon as the eighth prop is in, before the completion screen appears.
    EXPECT_EQ(m.G().outcomeDecided(), i == 7) << "prop " << i + 1;
  }
  EXPECT_EQ(m.G().outcome(), MissionOutcome::Complete);
  m.Wait(2.1);
  EXPECT_TRUE(m.Shown(m.G().level_complete));
}

TEST(MissionPause, BackKeyDuringTheBriefingPausesOverItAndResumeShowsNoControls) {
  MissionWorld m;
  m.StartMission(3);
  m.Wait(2.1);
  // The key is only queued here and takes effect in the frame that follows.
  m.w.engine.input().QueueKeyDown(engine::Key::Escape);
  m.Frames(1);
  EXPECT_TRUE(m.Shown(m.G().pause_dailoug));
  EXPECT_TRUE(m.Shown(m.G().objective_dailoug));
  EXPECT_EQ(m.G().pause_level_number->text, "LEVEL 3");
  m.Press("resume_game_play");
  m.Frames(1);
  // Resuming returns to the state before the pause, here the briefing, so the play controls must
  // stay hidden.
  EXPECT_EQ(m.G().state(), State::Briefing);
  EXPECT_FALSE(m.Shown(m.G().gp_3));
  EXPECT_FALSE(m.Shown(m.G().gp_1));
}

TEST(MissionPause, TheWorldFreezesAfterOnePointTwoSecondsUnlessResumedBefore) {
  MissionWorld m;
  m.StartPlaying(3);
  m.Wait(0.6);
  m.Press("pause_game_play");
  m.Wait(0.6);
  m.Press("resume_game_play");
  // The freeze was due 1.2 s after the pause, that is 0.6 s after this resume. Waiting 1.5 s
  // passes that moment and shows that resuming cancelled it.
  m.Wait(1.5);
  EXPECT_EQ(m.TimeScale(), 1.0);
  EXPECT_EQ(m.G().state(), State::Playing);

  m.Press("pause_game_play");
  // 1.1 s is just short of the freeze; the further 0.2 s makes 1.3 s and goes past it.
  m.Wait(1.1);
  EXPECT_EQ(m.TimeScale(), 1.0);
  m.Wait(0.2);
  EXPECT_EQ(m.TimeScale(), Gameplay_Script_Handler::kFrozenTimeScale);
  EXPECT_FALSE(m.Player().GetComponent<shooter::PlayerInput>()->enabled());
  m.Press("resume_game_play");
  m.Frames(1);
  EXPECT_EQ(m.TimeScale(), 1.0);
}

TEST(MissionPause, ResumeWakesExactlyTheEnemiesThePauseStopped) {
  MissionWorld m;
  m.StartPlaying(1);
  // Fetched before the kill and with inactive ones included, so index 0 stays the enemy that dies
  // and 1 the one that lives.
  auto controllers = m.Level().Enemies->GetComponentsInChildren<shooter::EnemyController>(true);
  m.Kill(*m.Enemies()[0]);
  m.Frames(2);
  // Whatever the dead enemy's controller was before the pause is what it must be afterwards; the
  // test does not assume which.
  const bool deadWasOn = controllers[0]->enabled();
  m.Press("pause_game_play");
  EXPECT_FALSE(controllers[1]->enabled());
  m.Press("resume_game_play");
  EXPECT_TRUE(controllers[1]->enabled());
  EXPECT_EQ(controllers[0]->enabled(), deadWasOn) << "the dead enemy is left as it was";
}

TEST(MissionPause, RestartNeedsTwoEnergyBars) {
  MissionWorld m;
  // One bar is below the two that a restart costs, so the button leads to the dialogue instead of
  // reloading the scene.
  m.StartPlaying(3, false, /*energy=*/1);
  m.Press("pause_game_play");
  m.Press("restart_game_play");
  m.Frames(2);
  EXPECT_TRUE(m.Shown(m.G().GoToHomeDialogue));
  EXPECT_EQ(m.G().state(), State::Paused) << "the scene is kept";
  m.Press("homeTogetEnergy");
  m.Frames(2);
  EXPECT_EQ(m.w.engine.activeSceneName(), "MainMenu");
  // Leaving from the pause must not carry a slowed time scale into the menu.
  EXPECT_EQ(m.TimeScale(), 1.0);
}

TEST(MissionToast, FadesInStaysAndFadesOutThenGivesItsColourBack) {
  MissionWorld m;
  m.StartPlaying(3);
  ui::Text& toast = *m.G().txt;
  toast.color = {0.2f, 0.9f, 0.2f, 1.0f};
  // Half a second of fading in, 2 s of full colour and half a second of fading out make about 3 s.
  // The checks fall at 0.25 s (alpha 0.5), 1.25 s (full), 2.75 s (fading) and 3.15 s (gone).
  m.G().showToast("Hello", 2);
  m.Wait(0.25);
  EXPECT_TRUE(toast.enabled());
  EXPECT_NEAR(toast.color.a, 0.5f, 0.05f);
  m.Wait(1.0);
  EXPECT_FLOAT_EQ(toast.color.a, 1.0f);
  m.Wait(1.5);
  EXPECT_LT(toast.color.a, 1.0f);
  EXPECT_TRUE(toast.enabled());
  m.Wait(0.4);
  EXPECT_FALSE(toast.enabled());
  // The fade works on the text's own colour, so the original must be put back for the next toast.
  EXPECT_FLOAT_EQ(toast.color.g, 0.9f);
}

TEST(MissionTimer, CountsDownInMinutesAndSecondsTurnsRedAndFails) {
  MissionWorld m;
  m.StartMission(4);
  auto* timer = m.Level().gameObject().GetComponentInChildren<TimeScript>();
  ASSERT_NE(timer, nullptr);
  m.Frames(1);
  // Before the first second has passed the raw value 75 shows; the minutes form appears with the
  // first step, 75 to 74, as 01:14.
  EXPECT_EQ(timer->TimerText->text, "75");
  m.Wait(1.0);
  EXPECT_EQ(timer->TimerText->text, "01:14");
  // Setting the value directly skips most of the countdown. The next step gives 29, where the text
  // has turned red, seen here as a green part of 0.
  timer->TimerVal = 30;
  m.Wait(1.0);
  EXPECT_EQ(timer->TimerText->text, "00:29");
  EXPECT_EQ(timer->TimerText->color.g, 0.0f);
  timer->TimerVal = 1;
  m.Wait(1.0);
  EXPECT_EQ(timer->TimerVal, 0.0f);
  m.Wait(0.5);
  EXPECT_TRUE(m.Shown(m.G().level_fail)) << "within half a second, without the two-second delay";
}

TEST(MissionTimer, PlainSecondsAndALastKillWithOneSecondLeftCompletes) {
  MissionWorld m;
  m.StartPlaying(5);
  auto* timer = m.Level().gameObject().GetComponentInChildren<TimeScript>();
  ASSERT_NE(timer, nullptr);
  // Level 5 shows plain seconds, so its text never holds a colon, unlike the timer of level 4.
  EXPECT_EQ(timer->TimerText->text.find(':'), std::string::npos);
  // After the wait about one second is left, less than the two-second ending delay. The time would
  // run out before the result shows, so the kill must already have settled the outcome.
  timer->TimerVal = 2;
  m.Wait(1.0);
  m.KillAll();
  m.Wait(3.0);
  EXPECT_TRUE(m.Shown(m.G().level_complete));
  EXPECT_FALSE(m.Shown(m.G().level_fail));
}

TEST(MissionTimer, APauseOfAMinuteCostsItAtMostTheFirstSecondsAndAStoppedTimerNeverMoves) {
  MissionWorld m;
  m.StartPlaying(5);
  auto* timer = m.Level().gameObject().GetComponentInChildren<TimeScript>();
  ASSERT_NE(timer, nullptr);
  const float before = timer->TimerVal;
  m.Press("pause_game_play");
  m.Wait(60);
  m.Press("resume_game_play");
  // At most 1.2 s of the minute run at normal speed, which can cost no more than 2 whole seconds;
  // without the freeze the loss would be near 60.
  EXPECT_GE(timer->TimerVal, before - 2) << "only the 1.2 s before the world freezes count";

  timer->Stop = true;
  // If it were running, half a second would be used up well within the 3 s wait and the mission
  // would fail.
  timer->TimerVal = 0.5f;
  const std::string shown = timer->TimerText->text;
  m.Wait(3);
  EXPECT_EQ(timer->TimerVal, 0.5f);
  EXPECT_EQ(timer->TimerText->text, shown);
  EXPECT_FALSE(m.G().outcomeDecided()) << "above zero and stopped: no failure by time";
}

TEST(MissionTimerText, FormatsAsTheDisplayShows) {
  EXPECT_EQ(TimeScript::Decimal(90), "90");
  EXPECT_EQ(TimeScript::Decimal(45.5f), "45.5");
  EXPECT_EQ(TimeScript::MinutesSeconds(1, 14), "01:14");
  // Each field carries its own sign in front of its two padded digits, so -1 gives -01 on both
  // sides of the colon.
  EXPECT_EQ(TimeScript::MinutesSeconds(-1, -1), "-01:-01");
  EXPECT_EQ(TimeScript::MinutesSeconds(12, 5), "12:05");
}

}  // namespace
}  // namespace mission_testing
