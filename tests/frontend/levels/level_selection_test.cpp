/*
 * Checks the way from the play button to a running mission, for the normal and the Halloween
 * campaign. The same tests run over both, with a Campaign record naming the profile keys, panels,
 * buttons and scene that differ. They follow the player in order: the story, the level list with
 * its locks, unlocking by video, and the launch with its energy check. Tests that are not about
 * the story mark it as seen in the profile first, which lets the level list open without the
 * story.
 */
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "frontend/levels/levels_world.h"
#include "scenes/campaign_content.h"

namespace {

using levels_testing::LogIndex;
using levels_testing::MenuWorld;
using levels_testing::OpenLevelSelection;
using levels_testing::OpenMenu;
using levels_testing::Stored;

// What the tests need to tell the two campaigns apart.
struct Campaign {
  const char* name;
  bool halloween;
  const char* panel;
  const char* story;
  std::string_view storyKey;
  // Lets a test show that progress in one campaign leaves the other one's story unseen.
  std::string_view otherStoryKey;
  const char* levelButton;  // prefix of the level buttons' names
  std::string_view unlockedKey;
  std::string_view selectedKey;
  const char* rewardedButton;
  // A pointer to the handler's member for the other campaign's video button, so that one test body
  // can reach either field.
  engine::Ref<engine::GameObject> Menus_Script_Handler::*otherRewarded;
  const char* missionScene;
};

const Campaign kNormal{"Normal",
                       false,
                       "level_selection",
                       "GameStoryObject",
                       MyGameConstants::isFirstTime,
                       MyGameConstants::isFirstTimeHorror,
                       "level",
                       MyGameConstants::unlockedLevelPref,
                       MyGameConstants::currentLevelPref,
                       "rewardedAdsButton",
                       &Menus_Script_Handler::rewardedAdsButtonHalloween,
                       "GamePlay"};
const Campaign kHalloween{"Halloween",
                          true,
                          "level_selectionHalloween",
                          "GameStoryObjectHorror",
                          MyGameConstants::isFirstTimeHorror,
                          MyGameConstants::isFirstTime,
                          "levelHalloween",
                          MyGameConstants::unlockedLevelPrefHalloween,
                          MyGameConstants::currentLevelPrefHalloween,
                          "rewardedAdsButtonHalloween",
                          &Menus_Script_Handler::rewardedAdsButton,
                          "GamePlay Halloween"};

// Prints a campaign by name when a parameterised test reports a case.
void PrintTo(const Campaign& c, std::ostream* os) {
  *os << c.name;
}

// Levels count from 1 but buttons from 0, so level 1 of the normal campaign is `level[0]`.
std::string LevelButtonName(const Campaign& c, int level) {
  return std::string(c.levelButton) + "[" + std::to_string(level - 1) + "]";
}

bool Locked(const MenuWorld& game, const Campaign& c, int level) {
  const auto& buttons = c.halloween ? game.Menu()->levelHalloween : game.Menu()->level;
  // The first child of a level button is its lock, and a level is locked while that child is
  // active. `at` throws for a level without a button instead of reading past the end.
  return buttons.at(static_cast<std::size_t>(level - 1))->GetChild(0)->activeSelf();
}

std::string CampaignName(const ::testing::TestParamInfo<Campaign>& info) {
  return info.param.name;
}

// --------------------------------------------------------------------------------------- story and panels

class EachCampaign : public ::testing::TestWithParam<Campaign> {};

TEST_P(EachCampaign, ShowsItsStoryOnceThenGoesStraightToTheLevelSelection) {
  const Campaign& c = GetParam();
  MenuWorld game;
  OpenMenu(game);
  // A static that playButton goes by, so it has to be set before the call.
  MyGameConstants::HalloweenMode = c.halloween;
  game.Menu()->playButton();
  game.Frames(1);
  EXPECT_TRUE(game.Shown(c.story));
  EXPECT_FALSE(game.Shown("main_menu_screen"));
  // About one second has passed, just short of the 1.1 s of the story; the 0.2 s that follow carry
  // it over that limit.
  game.Wait(1.0);
  EXPECT_FALSE(game.Shown(c.panel)) << "the story plays for 1.1 s first";
  game.Wait(0.2);
  EXPECT_TRUE(game.Shown(c.panel));
  EXPECT_TRUE(game.Shown(c.story)) << "the menu leaves the story up; the player closes it";
  EXPECT_EQ(Stored(game, c.storyKey), 1);
  // Stored gives -1 for a key that was never written, which tells it apart from a stored 0.
  EXPECT_EQ(Stored(game, c.otherStoryKey), -1) << "the other campaign's story is still to come";
  EXPECT_FALSE(Locked(game, c, 1));
  EXPECT_TRUE(Locked(game, c, 2));

  // The close button is named after the story object, for example closeGameStoryObject.
  ASSERT_TRUE(game.Press(std::string("close") + c.story));
  ASSERT_TRUE(game.Press("backButton"));
  EXPECT_FALSE(game.Shown(c.panel));
  EXPECT_TRUE(game.Shown("main_menu_screen"));

  // On the second visit the story is skipped, and the panel is up after a few frames and 0.1 s
  // instead of after 1.1 s.
  game.Menu()->playButton();
  game.Frames(3);
  EXPECT_FALSE(game.Shown(c.story)) << "shown once per campaign";
  game.Wait(0.1);
  EXPECT_TRUE(game.Shown(c.panel));
}

TEST_P(EachCampaign, TheBackKeyClosesTheOpenLevelSelectionWithoutAnAd) {
  const Campaign& c = GetParam();
  MenuWorld game;
  game.w.profile->SetInt(c.storyKey, 1);
  OpenMenu(game);
  OpenLevelSelection(game, c.halloween);
  ASSERT_TRUE(game.Shown(c.panel));
  game.w.engine.input().QueueKeyDown(engine::Key::Escape);
  game.Frames(1);
  EXPECT_FALSE(game.Shown(c.panel));
  EXPECT_TRUE(game.Shown("main_menu_screen"));
  // Both flags must be down. The same key asks for an exit ad on the main panel, so a flag left
  // set would keep it from doing so.
  EXPECT_FALSE(game.Menu()->inLevelSelection || game.Menu()->inLevelSelectionHalloween);
  EXPECT_FALSE(game.w.log.Contains("Interstitial Call Sent Now Show Ad = AppExit Interstitial"));

  // The key has to be released first, or the second key down would not count as a new press.
  game.w.engine.input().QueueKeyUp(engine::Key::Escape);
  game.Frames(1);
  game.w.engine.input().QueueKeyDown(engine::Key::Escape);
  game.Frames(1);
  EXPECT_TRUE(game.w.log.Contains("Interstitial Call Sent Now Show Ad = AppExit Interstitial"))
      << "back on the main panel the key asks for an ad again";
}

INSTANTIATE_TEST_SUITE_P(Menu, EachCampaign, ::testing::Values(kNormal, kHalloween), CampaignName);

// --------------------------------------------------------------------------------------- unlocked levels

struct UnlockedCase {
  int unlocked;
  bool rewardedButtonShown;
};

class UnlockedLevels : public ::testing::TestWithParam<std::tuple<Campaign, UnlockedCase>> {};

// Levels up to the stored number are open and the rest are locked. A number above the count of
// buttons opens them all and must not reach past the list.
TEST_P(UnlockedLevels, OpenExactlyTheUnlockedOnesAndCopeWithMoreThanTheButtons) {
  const auto& [c, u] = GetParam();
  MenuWorld game;
  game.w.profile->SetInt(c.storyKey, 1);
  game.w.profile->SetInt(c.unlockedKey, u.unlocked);
  OpenMenu(game);
  OpenLevelSelection(game, c.halloween);
  for (int level = 1; level <= kLevelsPerCampaign; ++level)
    EXPECT_EQ(Locked(game, c, level), level > u.unlocked) << "level " << level;
  EXPECT_EQ(game.Shown(c.rewardedButton), u.rewardedButtonShown);
  // The value is kept as stored, even when it exceeds the number of levels; it is not cut down.
  EXPECT_EQ(game.Menu()->playerPrefUnlockValue, u.unlocked);
}

// Two campaigns times five counts make ten cases. The counts lie around the point where the offer
// ends: one level short still shows the button, all levels or more hide it.
INSTANTIATE_TEST_SUITE_P(Menu, UnlockedLevels,
                         ::testing::Combine(::testing::Values(kNormal, kHalloween),
                                            ::testing::Values(UnlockedCase{1, true}, UnlockedCase{4, true},
                                                              UnlockedCase{kLevelsPerCampaign - 1, true},
                                                              UnlockedCase{kLevelsPerCampaign, false},
                                                              UnlockedCase{kLevelsPerCampaign + 5, false})),
                         [](const auto& info) {
                           // Gives names such as NormalUnlocked4, which stay unique because
                           // campaign and count together identify a case.
                           return std::string(std::get<0>(info.param).name) + "Unlocked" +
                                  std::to_string(std::get<1>(info.param).unlocked);
                         });

TEST_P(EachCampaign, AWatchedUnlockVideoOpensTheNextLevelAndTheLastHidesOnlyItsOwnButton) {
  const Campaign& c = GetParam();
  MenuWorld game;
  game.w.profile->SetInt(c.storyKey, 1);
  // Two levels short of the end, so the first video leaves one level to unlock and the second
  // unlocks the last.
  game.w.profile->SetInt(c.unlockedKey, kLevelsPerCampaign - 2);
  game.StartGameWithAds();
  OpenLevelSelection(game, c.halloween);
  for (int video = 1; video <= 2; ++video) {
    ASSERT_TRUE(game.Press(c.rewardedButton)) << "video " << video;
    game.Wait(0.5);  // the next video loads
    // After video 1 the stored count is one below the maximum, after video 2 it is the maximum,
    // and the level just reached has lost its lock.
    EXPECT_EQ(Stored(game, c.unlockedKey), kLevelsPerCampaign - 2 + video);
    EXPECT_FALSE(Locked(game, c, kLevelsPerCampaign - 2 + video));
  }
  EXPECT_FALSE(game.Shown(c.rewardedButton));
  // Reads the object's own active flag, since the other campaign's panel is not open at this
  // point.
  EXPECT_TRUE((game.Menu()->*c.otherRewarded)->activeSelf()) << "the other campaign's offer stays";
}

// ------------------------------------------------------------------------------------------------ launch

struct LaunchCase {
  const char* name;
  Campaign campaign;
  int bars;
  int level;  // level 1 is unlocked, level 3 locked
  // EnergyDialog stops at the first check and Nothing at the lock; Launch passes both.
  enum Outcome { EnergyDialog, Nothing, Launch } outcome;
};

void PrintTo(const LaunchCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelButton : public ::testing::TestWithParam<LaunchCase> {};

// Outcomes other than a launch must leave no trace: no click, no stored level, no ad and no change
// of scene.
TEST_P(LevelButton, TestsEnergyFirstAndTheLockSecond) {
  const LaunchCase& t = GetParam();
  const Campaign& c = t.campaign;
  MenuWorld game;
  // Bare scenes under the real names are enough for the load to be accepted. Both are registered
  // in every case, so loading the wrong campaign would show in the active scene's name.
  for (const char* scene : {"GamePlay", "GamePlay Halloween"})
    game.w.engine.scenes().Register(scene == std::string("GamePlay") ? 2 : 3, scene,
                                    [](engine::Engine& e) { e.CreateObject("missionStandIn"); });
  game.w.profile->SetInt(MyGameConstants::FirstTimeMM, 1);
  game.w.profile->SetInt(MyGameConstants::EnergyBars, t.bars);
  game.w.profile->SetInt(c.storyKey, 1);
  OpenMenu(game);
  OpenLevelSelection(game, c.halloween);
  const int clicksBefore = game.ClicksPlayed();

  ASSERT_TRUE(game.Press(LevelButtonName(c, t.level)));
  EXPECT_EQ(game.Shown("EnergyFillerDialogue"), t.outcome == LaunchCase::EnergyDialog);
  EXPECT_EQ(game.ClicksPlayed() - clicksBefore, t.outcome == LaunchCase::Launch ? 1 : 0);
  // The chosen level is stored under the campaign's own key and only on launch; -1 means that
  // nothing was written.
  EXPECT_EQ(Stored(game, c.selectedKey), t.outcome == LaunchCase::Launch ? t.level : -1);
  // Looked up before the next frame runs, so an ad found here was requested by the press itself.
  // -1 means there is no such line.
  const long interstitial = LogIndex(game, "Nimbo Plugin::InterstitialAd Called");
  if (t.outcome == LaunchCase::Launch) {
    EXPECT_TRUE(game.Shown("loadingScreenObject"));
    if (c.halloween) {
      EXPECT_EQ(interstitial, -1) << "a Halloween launch shows no interstitial";
    } else {
      EXPECT_NE(interstitial, -1) << "a normal launch asks for an interstitial";
    }
    // The scene changes at a frame and not inside the press.
    game.Frames(1);
    EXPECT_EQ(game.w.engine.activeSceneName(), c.missionScene);
    EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::EnergyBars, 0), t.bars) << "launching costs no energy";
  } else {
    EXPECT_EQ(interstitial, -1);
    game.Frames(1);
    EXPECT_EQ(game.w.engine.activeSceneName(), "MainMenu");
    EXPECT_TRUE(game.Shown(c.panel));
  }
}

// Two bars are the least that launch. With one bar a locked level opens the energy dialog as well,
// which shows that energy is tested before the lock; with two bars the same locked level does
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Menu, LevelButton,
    ::testing::Values(
        LaunchCase{"OneBarOpensTheEnergyDialog", kNormal, 1, 1, LaunchCase::EnergyDialog},
        LaunchCase{"OneBarOnALockedLevelOpensTheEnergyDialogToo", kNormal, 1, 3, LaunchCase::EnergyDialog},
        LaunchCase{"NoBarsHalloweenOpensTheEnergyDialog", kHalloween, 0, 3, LaunchCase::EnergyDialog},
        LaunchCase{"TwoBarsOnALockedLevelDoNothingAtAll", kNormal, 2, 3, LaunchCase::Nothing},
        LaunchCase{"TwoBarsOnALockedHalloweenLevelDoNothingAtAll", kHalloween, 2, 3, LaunchCase::Nothing},
        LaunchCase{"TwoBarsLaunchTheNormalMission", kNormal, 2, 1, LaunchCase::Launch},
        LaunchCase{"SixBarsLaunchTheHalloweenMission", kHalloween, 6, 1, LaunchCase::Launch}),
    [](const auto& info) { return std::string(info.param.name); });

// The order matters: the ad has been requested while the menu is still the active scene, and the
// mission takes over afterwards.
TEST(LevelLaunch, TheInterstitialIsRequestedAsTheMissionLoads) {
  MenuWorld game;
  game.w.profile->SetInt(MyGameConstants::isFirstTime, 1);
  OpenMenu(game);
  OpenLevelSelection(game, false);
  ASSERT_TRUE(game.Press("level[0]"));
  EXPECT_NE(LogIndex(game, "Nimbo Plugin::InterstitialAd Called"), -1);
  EXPECT_EQ(game.w.engine.activeSceneName(), "MainMenu") << "the scene changes at the next frame";
  game.Frames(2);
  EXPECT_EQ(game.w.engine.activeSceneName(), "GamePlay");
}

TEST(LevelLaunch, AnUnknownSceneLeavesThePlayerOnTheLevels) {
  MenuWorld game;
  // Index 2, which GamePlay has in the launch cases, is taken by another name here. The load still
  // fails, so the scene is found by its name.
  game.w.engine.scenes().Register(2, "Elsewhere", [](engine::Engine& e) { e.CreateObject("Nothing"); });
  game.w.profile->SetInt(MyGameConstants::isFirstTime, 1);
  OpenMenu(game);
  OpenLevelSelection(game, false);
  ASSERT_TRUE(game.Press("level[0]"));
  EXPECT_NE(LogIndex(game, "LoadScene: there is no scene named 'GamePlay'"), -1);
  // Frames run so that a load wrongly left pending would have had time to change the scene.
  game.Frames(2);
  EXPECT_EQ(game.w.engine.activeSceneName(), "MainMenu");
  EXPECT_TRUE(game.Shown("level_selection"));
  EXPECT_FALSE(game.Shown("loadingScreenObject")) << "a refused load does not leave the cover up";
}

// The handlers are called directly, as there is no button to press for these numbers. They would
// turn into the indexes -1, -4 and one past the last button, so they have to be refused before
// anything is looked up, stored or played.
TEST(LevelLaunch, ALevelNumberWithoutAButtonDoesNothing) {
  MenuWorld game;
  OpenMenu(game);
  const int clicks = game.ClicksPlayed();
  for (int number : {0, -3, kLevelsPerCampaign + 1}) {
    game.Menu()->PlayLevel(number);
    game.Menu()->PlayLevelHalloween(number);
  }
  EXPECT_EQ(game.ClicksPlayed(), clicks);
  // Asks for the keys rather than values, since even a stored 0 would mean that the bad number got
  // through.
  EXPECT_FALSE(game.w.profile->HasKey(MyGameConstants::currentLevelPref));
  EXPECT_FALSE(game.w.profile->HasKey(MyGameConstants::currentLevelPrefHalloween));
  EXPECT_FALSE(game.w.engine.sceneLoadPending());
}

}  // namespace
