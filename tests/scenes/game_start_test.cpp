/*
 * Runs the real scenes from the splash to the main menu on test doubles and checks what a player
 * and the saved profile end up with. Each test builds its own MenuWorld and moves it on frame by
 * frame, then reads recorded audio, device calls, analytics events, widgets and profile values.
 * Restart tests open two worlds in turn on one profile file, so only saved state passes between
 * them. Reload tests stay in one world, where static instance references must follow the scene
 * change.
 */
#include <algorithm>
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "frontend/splash_video.h"
#include "platform/store/store_test_util.h"
#include "profile/sound_manager_script.h"
#include "scenes/campaign_content.h"
#include "scenes/menu_world.h"

namespace {

using menu_testing::MenuWorld;

// Matches whole strings, so "firstopen" would not count a longer event name; an empty list gives
// 0.
long Count(const std::vector<std::string>& names, const std::string& name) {
  return std::count(names.begin(), names.end(), name);
}

TEST(GameStart, AFreshProfileGoesFromTheSplashVideoToTheMenuAndReportsTheFirstOpenOnce) {
  // Declared before the worlds, so it is destroyed after them and outlives every store opened on
  // the path.
  store::testing::TempDir dir;
  const std::string path = (dir.path() / "profile.sqlite3").string();
  {
    MenuWorld game(path);
    game.StartGame();
    EXPECT_EQ(game.w.engine.activeSceneName(), "MainMenu");
    EXPECT_EQ(Count(game.w.device.calls, "video Nimbo.mp4"), 1);
    EXPECT_EQ(Count(game.EventNames(), "firstopen"), 1);
    EXPECT_EQ(game.TextOf("TotalCoinsText"), "0");
    EXPECT_TRUE(game.Shown("main_menu_screen"));
    EXPECT_TRUE(game.Shown("Env"));
    EXPECT_TRUE(game.Shown("LockImageMode")) << "only level 1 of the normal campaign is unlocked";
    EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::EnergyBars, 0), 6)
        << "the first start fills the energy";
    // An ASSERT, because the next line dereferences the result.
    ASSERT_NE(game.w.audio.LastPlayOf("menu_music"), nullptr);
    EXPECT_EQ(game.w.audio.LastPlayOf("menu_music")->where, "SoundManager/Music");
  }
  // The block above has destroyed the first world, so this one starts with an empty event list and
  // the profile read back from the file.
  MenuWorld again(path);
  again.StartGame();
  EXPECT_EQ(again.w.engine.activeSceneName(), "MainMenu");
  EXPECT_EQ(Count(again.EventNames(), "firstopen"), 0);
}

TEST(GameStart, TheFirstOpenIsReportedAtALaterMenuStartWhenAnalyticsWasNotReadyAtTheFirst) {
  MenuWorld game;
  game.analytics.SetCheckDelay(std::chrono::milliseconds(200));
  // StartGame would not do here: it runs Frames, which waits for analytics to go idle and so would
  // let the delayed check finish.
  game.w.engine.LoadScene(0);
  game.w.engine.Step(1.0 / 60.0);  // no settling: the check is still running
  auto* splash = game.w.engine.FindObjectOfType<SplashVideo>();
  ASSERT_NE(splash, nullptr);
  splash->analyticsWaitSeconds = 0;
  // Frames steps the engine before it waits for analytics, so the zero wait must be set before
  // this call. Analytics has settled by the end, yet the event is still unsent: it takes another
  // menu start.
  game.Frames(3);
  ASSERT_EQ(game.w.engine.activeSceneName(), "MainMenu");
  EXPECT_EQ(Count(game.EventNames(), "firstopen"), 0);
  EXPECT_EQ(game.w.profile->GetInt(ProfileLiterals::IS_FIRST_OPEN, 0), 0) << "not marked as reported";
  game.w.engine.LoadScene("MainMenu");
  game.Frames(2);
  EXPECT_EQ(Count(game.EventNames(), "firstopen"), 1);
  EXPECT_EQ(game.w.profile->GetInt(ProfileLiterals::IS_FIRST_OPEN, 0), 1);
}

TEST(GameStart, TheMenuPlaysEffectsAtPointEightAndMusicAtPointFourAndAMovedEffectsSliderHoldsAfterARestart) {
  store::testing::TempDir dir;
  const std::string path = (dir.path() / "profile.sqlite3").string();
  {
    MenuWorld game(path);
    game.StartGame();
    EXPECT_FLOAT_EQ(game.w.audio.LastPlayOf("menu_music")->volume, 0.4f);
    ASSERT_TRUE(game.Press("settingsDialoug(true)"));
    EXPECT_FLOAT_EQ(game.w.audio.LastPlayOf("button_click")->volume, 0.8f);
    ui::Slider* fx = ui::FindVisibleSlider(game.w.engine, "volumeSilder");
    ui::Slider* music = ui::FindVisibleSlider(game.w.engine, "musicSilder");
    ASSERT_TRUE(fx && music);
    EXPECT_FLOAT_EQ(fx->value(), 0.8f);
    EXPECT_FLOAT_EQ(music->value(), 0.4f);
    fx->SetValue(0.3f);
    // The fallback of -1 is no valid volume, so a slider move that stored nothing fails here.
    EXPECT_FLOAT_EQ(game.w.profile->GetFloat(MyGameConstants::fxVolume, -1), 0.3f);
    game.Frames(1);
  }
  MenuWorld again(path);
  again.StartGame();
  ASSERT_TRUE(again.Press("aboutUsDialoug(true)"));
  // The new click carries the saved 0.3 while music keeps 0.4, which shows that the two volumes
  // are held apart.
  EXPECT_FLOAT_EQ(again.w.audio.LastPlayOf("button_click")->volume, 0.3f);
  EXPECT_FLOAT_EQ(again.w.audio.LastPlayOf("menu_music")->volume, 0.4f);
}

TEST(GameStart, ReloadingTheMenuLeavesExactlyOneSoundManagerTheNewOne) {
  MenuWorld game;
  game.StartGame();
  // This reference does not keep the manager alive: it turns false once the object is destroyed,
  // which the check after the reload relies on.
  engine::Ref<SoundManager_Script> first = SoundManager_Script::_instance;
  ASSERT_TRUE(first);
  game.w.engine.LoadScene("MainMenu");
  game.Frames(2);
  const auto managers = game.w.engine.FindObjectsOfType<SoundManager_Script>(true);
  ASSERT_EQ(managers.size(), 1u);
  EXPECT_FALSE(first) << "the carried-over manager is gone";
  EXPECT_EQ(SoundManager_Script::_instance.get(), managers[0]);
  ASSERT_TRUE(game.Press("settingsDialoug(true)"));
  EXPECT_EQ(ui::FindVisibleSlider(game.w.engine, "volumeSilder"), managers[0]->volumeSilder.get())
      << "the new manager drives the new menu's sliders";
}

TEST(GameStart, TheLevelRewardsStayReadableAfterTheMenuSceneIsGone) {
  MenuWorld game;
  // This scene creates no menu controller, so nothing refills msh after the menu is unloaded.
  game.w.engine.scenes().Register(2, "Elsewhere", [](engine::Engine& e) { e.CreateObject("Nothing"); });
  game.StartGame();
  game.w.engine.LoadScene(2);
  game.Frames(2);
  EXPECT_FALSE(Menus_Script_Handler::msh) << "the menu controller went with its scene";
  // The reward table is indexed by the level number itself, from 1, so it needs kLevelsPerCampaign
  // + 1 entries.
  for (int level = 1; level <= kLevelsPerCampaign; ++level) {
    EXPECT_EQ(Menus_Script_Handler::LevelReward(level), kLevelCompleteReward[level]);
    // Level 1 has no earlier level to beat; the first comparison is level 2 against level 1.
    if (level > 1) {
      EXPECT_GT(Menus_Script_Handler::LevelReward(level), Menus_Script_Handler::LevelReward(level - 1));
    }
  }
  // One past the last level and a negative level both give 0 rather than an entry of the table.
  EXPECT_EQ(Menus_Script_Handler::LevelReward(kLevelsPerCampaign + 1), 0);
  EXPECT_EQ(Menus_Script_Handler::LevelReward(-1), 0);
}

}  // namespace
