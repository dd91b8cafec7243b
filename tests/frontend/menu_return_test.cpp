/*
 * Checks where the menu goes when its scene loads, which depends on the profile and on
 * HalloweenMode. Without the Coming_From_GP mark the main panel stays; with it, a set character
 * flag opens the character screen, otherwise an unseen story plays before the level selection, and
 * a seen one is skipped. Each campaign has its own flags and panels. The remaining tests cover the
 * Halloween lock and what waking does to energy, the loading cover and the time scale. The profile
 * has to be seeded before LoadScene, because the menu acts on it as it starts.
 */
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "profile/my_game_constants.h"
#include "scenes/menu_world.h"
#include "scenes/ui_builders.h"

namespace {

using menu_testing::MenuWorld;

// The real menu plus stand-ins for the screens the start step leads to: both character screens' objects,
// both story panels and both level selections with three level buttons each (lock overlay first child).
void BuildMenuWithRoutes(engine::Engine& e) {
  BuildMainMenuScene(e);
  auto& canvas = *e.Find("Canvas");
  auto& menu = *canvas.GetComponent<Menus_Script_Handler>();
  auto screen = [&](const char* name) {
    auto& o = scene_ui::MakePanel(canvas, name).gameObject();
    o.SetActive(false);
    return engine::Ref<engine::GameObject>(&o);
  };
  menu.robotSelection = screen("robotSelection");
  menu.GameStoryObject = screen("GameStoryObject");
  menu.GameStoryObjectHorror = screen("GameStoryObjectHorror");
  menu.level_selection = screen("level_selection");
  menu.level_selectionHalloween = screen("level_selectionHalloween");
  // The tuples hold pointers to the script's own fields, so the loop fills those fields in place.
  // The buttons are named level[0] to level[2] and levelHalloween[0] to levelHalloween[2].
  for (auto [panel, levels, prefix] :
       {std::tuple{&menu.level_selection, &menu.level, "level"},
        std::tuple{&menu.level_selectionHalloween, &menu.levelHalloween, "levelHalloween"}}) {
    for (int i = 0; i < 3; ++i) {
      auto& button =
          scene_ui::MakeButton(**panel, std::string(prefix) + "[" + std::to_string(i) + "]", "", nullptr);
      // The lock checks read this image through GetChild(0), so nothing may be added to the button
      // ahead of it.
      scene_ui::MakeImage(button.gameObject(), "lock", {"lock", {64, 64}});
      levels->emplace_back(&button.gameObject());
    }
  }
}

struct RouteCase {
  const char* name;
  bool halloween;
  std::function<void(store::ProfileStore&)> profile;
  // Names have to follow the order in which the test probes the panels, since whole lists are
  // compared. An empty list means that none of the probed panels shows.
  std::vector<const char*> shownAtOnce;
  std::vector<const char*> shownAfterStory;  // 1.1 s later
  std::function<void(const MenuWorld&)> check;
};

class ReturnFromMission : public ::testing::TestWithParam<RouteCase> {};

TEST_P(ReturnFromMission, RoutesAsTheStartStepSays) {
  const RouteCase& c = GetParam();
  MenuWorld game;
  // Takes the place of the plain menu under the same index and name, so it must be registered
  // before LoadScene runs the builder.
  game.w.engine.scenes().Register(1, "MainMenu", BuildMenuWithRoutes);
  c.profile(*game.w.profile);
  // A static and not a profile value, so each case sets it instead of inheriting what an earlier
  // test left behind.
  MyGameConstants::HalloweenMode = c.halloween;
  game.w.engine.LoadScene("MainMenu");
  game.Frames(1);
  std::vector<std::string> shown;
  for (const char* name : {"main_menu_screen", "robotSelection", "GameStoryObject", "GameStoryObjectHorror",
                           "level_selection", "level_selectionHalloween"})
    if (game.Shown(name)) shown.emplace_back(name);
  // Building std::string copies makes the comparison go by text; the const char* entries would
  // otherwise compare as pointers.
  EXPECT_EQ(shown, std::vector<std::string>(c.shownAtOnce.begin(), c.shownAtOnce.end()));
  // 1.2 s passes the 1.1 s story delay, so the second look includes the panel that follows the
  // story.
  game.Wait(1.2);
  shown.clear();
  for (const char* name : {"main_menu_screen", "robotSelection", "GameStoryObject", "GameStoryObjectHorror",
                           "level_selection", "level_selectionHalloween"})
    if (game.Shown(name)) shown.emplace_back(name);
  EXPECT_EQ(shown, std::vector<std::string>(c.shownAfterStory.begin(), c.shownAfterStory.end()));
  c.check(game);
}

// Two cases pass this function directly as their whole profile setup; the others call it and then
// add their own flags.
void ComingFromMission(store::ProfileStore& p) {
  p.SetString(ProfileLiterals::Coming_From_GP, "Yes");
}

INSTANTIATE_TEST_SUITE_P(
    Menu, ReturnFromMission,
    ::testing::Values(
        RouteCase{"NotFromAMissionStaysOnTheMainPanel",
                  false,
                  [](store::ProfileStore&) {},
                  {"main_menu_screen"},
                  {"main_menu_screen"},
                  [](const MenuWorld& g) { EXPECT_FALSE(g.Menu()->inLevelSelection); }},
        RouteCase{"ACharacterBecameAffordableOpensTheNormalCharacterScreen",
                  false,
                  [](store::ProfileStore& p) {
                    ComingFromMission(p);
                    p.SetInt(MyGameConstants::characterSelection, 1);
                  },
                  {"robotSelection"},
                  {"robotSelection"},
                  [](const MenuWorld& g) {
                    // The default of -1 tells a flag that was reset to 0 from one that was
                    // removed. The mark, by contrast, is removed outright on this route.
                    EXPECT_EQ(g.w.profile->GetInt(MyGameConstants::characterSelection, -1), 0);
                    EXPECT_FALSE(g.w.profile->HasKey(ProfileLiterals::Coming_From_GP));
                  }},
        RouteCase{"OtherwiseTheStoryPlaysOnceThenTheLevelSelectionOpens",
                  false,
                  ComingFromMission,
                  {"GameStoryObject"},
                  {"GameStoryObject", "level_selection"},
                  [](const MenuWorld& g) {
                    EXPECT_EQ(g.w.profile->GetInt(MyGameConstants::isFirstTime, 0), 1);
                    EXPECT_TRUE(g.Menu()->inLevelSelection);
                    EXPECT_EQ(g.w.profile->GetString(ProfileLiterals::Coming_From_GP), "Yes") << "kept";
                    EXPECT_FALSE(g.Menu()->level[0]->GetChild(0)->activeSelf()) << "level 1 is open";
                    EXPECT_TRUE(g.Menu()->level[1]->GetChild(0)->activeSelf());
                    // The profile holds no unlocked level here, so the menu falls back to 1 and
                    // only index 0 loses its lock.
                    EXPECT_EQ(g.Menu()->playerPrefUnlockValue, 1);
                  }},
        RouteCase{"AStoryAlreadySeenGoesStraightToTheLevelSelection",
                  false,
                  [](store::ProfileStore& p) {
                    ComingFromMission(p);
                    p.SetInt(MyGameConstants::isFirstTime, 1);
                    // With 2 unlocked, indexes 0 and 1 lose their locks and index 2 keeps its own.
                    p.SetInt(MyGameConstants::unlockedLevelPref, 2);
                  },
                  {},
                  {"level_selection"},
                  [](const MenuWorld& g) {
                    const auto& levels = g.Menu()->level;
                    EXPECT_FALSE(levels[0]->GetChild(0)->activeSelf());
                    EXPECT_FALSE(levels[1]->GetChild(0)->activeSelf());
                    EXPECT_TRUE(levels[2]->GetChild(0)->activeSelf()) << "level 3 stays locked";
                  }},
        RouteCase{"TheHalloweenCampaignGoesToItsCharacterScreenAndKeepsTheMark",
                  true,
                  [](store::ProfileStore& p) {
                    ComingFromMission(p);
                    p.SetInt(MyGameConstants::characterSelectionHalloween, 1);
                    // The normal campaign's flag is set as well, to show that Halloween mode uses
                    // up only its own: this one must still be 1 afterwards.
                    p.SetInt(MyGameConstants::characterSelection, 1);
                  },
                  {},
                  {},
                  [](const MenuWorld& g) {
                    EXPECT_EQ(g.w.profile->GetInt(MyGameConstants::characterSelectionHalloween, -1), 0);
                    EXPECT_EQ(g.w.profile->GetInt(MyGameConstants::characterSelection, -1), 1);
                    EXPECT_EQ(g.w.profile->GetString(ProfileLiterals::Coming_From_GP), "Yes");
                  }},
        RouteCase{"TheHalloweenCampaignOtherwisePlaysItsOwnStoryAndLevelSelection",
                  true,
                  ComingFromMission,
                  {"GameStoryObjectHorror"},
                  {"GameStoryObjectHorror", "level_selectionHalloween"},
                  [](const MenuWorld& g) {
                    EXPECT_EQ(g.w.profile->GetInt(MyGameConstants::isFirstTimeHorror, 0), 1);
                    // The normal story stays unseen, so playing one campaign's story does not skip
                    // the other's.
                    EXPECT_FALSE(g.w.profile->HasKey(MyGameConstants::isFirstTime));
                    EXPECT_TRUE(g.Menu()->inLevelSelectionHalloween);
                    EXPECT_FALSE(g.Menu()->levelHalloween[0]->GetChild(0)->activeSelf());
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

struct LockCase {
  int unlocked;
  bool lockShown;
  bool hintAfterPress;
};

class HalloweenLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(HalloweenLock, OpensOnceMoreThanFiveNormalLevelsAreUnlocked) {
  const LockCase& c = GetParam();
  MenuWorld game;
  game.w.profile->SetInt(MyGameConstants::unlockedLevelPref, c.unlocked);
  game.w.engine.LoadScene("MainMenu");
  game.Frames(1);
  EXPECT_EQ(game.Shown("LockImageMode"), c.lockShown);
  EXPECT_FALSE(game.Shown("ModeUnlockText"));
  if (c.lockShown) {
    // The press succeeds only while the lock is shown. The checker is then called directly in both
    // situations, so the open cases also prove that it shows no hint.
    ASSERT_TRUE(game.Press("LockImageMode"));
  }
  game.Menu()->HalloweenModeUnlockChecker();
  EXPECT_EQ(game.Shown("ModeUnlockText"), c.hintAfterPress);
}

// 5 and 6 sit on either side of the limit: five unlocked levels still lock the mode, six open it.
INSTANTIATE_TEST_SUITE_P(Menu, HalloweenLock,
                         ::testing::Values(LockCase{1, true, true}, LockCase{5, true, true},
                                           LockCase{6, false, false}, LockCase{11, false, false}),
                         [](const auto& info) { return "Unlocked" + std::to_string(info.param.unlocked); });

TEST(MenuWake, ARefillRequestFromTheMissionIsConsumedAndTheFirstWakeFillsTheEnergy) {
  MenuWorld game;
  game.w.profile->SetInt(MyGameConstants::EnergyGetter, 1);
  game.w.engine.LoadScene("MainMenu");
  game.Frames(1);
  // The request ends as a stored 0, so the next load does not find it again.
  EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::EnergyGetter, -1), 0);
  EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::EnergyBars, 0), 6);
  EXPECT_TRUE(game.w.log.Contains("ImageFillerAmount =6"));
  // By the second load both reasons to fill the bars are used up, the first start and the request,
  // so the 2 has to survive.
  game.w.profile->SetInt(MyGameConstants::EnergyBars, 2);
  game.w.engine.LoadScene("MainMenu");
  game.Frames(1);
  EXPECT_EQ(game.w.profile->GetInt(MyGameConstants::EnergyBars, 0), 2) << "filled on the first start only";
  EXPECT_FLOAT_EQ(game.Menu()->ImageFillerAmount, 2.0f);
}

TEST(MenuWake, TheLoadingCoverShowsForTheFirstFiveSecondsAndTheTimeScaleIsOne) {
  MenuWorld game;
  // Left at 1e-7, scaled time would need 50,000,000 s to cover the cover's 5 s, so the menu has to
  // reset the scale when it wakes.
  game.w.engine.time().timeScale = 1e-7f;  // as a frozen mission leaves it
  game.w.engine.LoadScene("MainMenu");
  game.Frames(1);
  EXPECT_EQ(game.w.engine.time().timeScale, 1.0);
  EXPECT_TRUE(game.Shown("loadingScreenObject"));
  // 4.8 s stays short of the 5 s limit, and the further 0.3 s brings the total to about 5.1 s.
  game.Wait(4.8);
  EXPECT_TRUE(game.Shown("loadingScreenObject"));
  game.Wait(0.3);
  EXPECT_FALSE(game.Shown("loadingScreenObject"));
}

}  // namespace
