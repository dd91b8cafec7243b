/*
 * Drives the real game in a desktop window with synthetic keys and clicks, and checks where an
 * Escape press ends up: with the topmost dialog, with the game when the main panel is bare, or in
 * a mission's pause. Menu tests first bring the menu to a bare state, then act and step frames so
 * that layout and game state catch up before they look. The evidence comes from the laid-out
 * widgets, the game's input state and a line counted in the runtime's log. The quit test goes one
 * step further and reads the profile back from disk after the runtime is gone.
 */
#include <string>
#include <vector>

#include <SDL.h>

#include "app/desktop/window_icon.h"
#include "bare_menu.h"
#include "mission/gameplay_script_handler.h"
#include "mission_window_fixture.h"
#include "platform/store/profile_store.h"
#include "window_manager_icon.h"

namespace desktop_testing {
namespace {

// Counted in the runtime's log to tell whether Escape got through: it stays at 0 while dialogs
// take the key and reaches 1 on the bare panel.
constexpr const char* kAppExitInterstitial = "Interstitial Call Sent Now Show Ad = AppExit Interstitial";

// The real game in the window on a fresh profile.
struct EscapeWindow : MenuWindow {
  void ReachMenu() { ReachBareMenu(*this); }
  void Escape() {
    Tap(SDLK_ESCAPE);
    Step();
    Step();
  }
};

TEST_F(EscapeWindow, EscapeClosesWhatIsOnTopAsItsCloseButtonWouldAndNeverReachesTheGame) {
  ReachMenu();
  struct Case {
    const char* screen;
    std::vector<std::string> open;
    const char* gone;
    const char* stays;
  };
  // The rows run in order on one game, so a row with nothing to open depends on what the row
  // before left behind: Escape takes controls_Panel away, settings_Dialoug stays, and the next
  // row's Escape closes that. Moving or removing a row can break its neighbour.
  const Case cases[] = {
      {"settings", {"settingsDialoug(true)"}, "settings_Dialoug", "main_menu_screen"},
      {"controls over settings",
       {"settingsDialoug(true)", "controlsPanel(true)"},
       "controls_Panel",
       "settings_Dialoug"},
      {"settings under the closed controls", {}, "settings_Dialoug", "main_menu_screen"},
      {"store", {"openStore"}, "StorePanel", "main_menu_screen"},
      {"supplies over weapons",
       {"openWeaponSelection", "onStoreClick(true)"},
       "_storeDialogue",
       "WeaponSelection"},
      {"weapons", {}, "WeaponSelection", "main_menu_screen"},
      {"quit question", {"openQuit"}, "quitDialog", "main_menu_screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    for (const std::string& button : c.open) {
      ClickOn(button);
      Step();
    }
    ASSERT_TRUE(Find(c.gone)) << "not opened";
    // Press and release get a frame each, so that the down edge and the up edge can both be looked
    // for in the game's input. A window that kept only the press to itself would still fail on the
    // release.
    Key(SDLK_ESCAPE, true);
    Step();
    EXPECT_FALSE(game().input().GetKeyDown(engine::Key::Escape)) << "the window took the key";
    Key(SDLK_ESCAPE, false);
    Step();
    EXPECT_FALSE(game().input().GetKeyUp(engine::Key::Escape));
    EXPECT_FALSE(Find(c.gone));
    EXPECT_TRUE(Find(c.stays));
  }
  EXPECT_EQ(runtime->log().Count(kAppExitInterstitial), 0u);
}

TEST_F(EscapeWindow, OnTheBareMainPanelEscapeIsTheDevicesBackKeyAndAsksForAnInterstitial) {
  ReachMenu();
  Escape();
  EXPECT_EQ(runtime->log().Count(kAppExitInterstitial), 1u);
  EXPECT_EQ(game().activeSceneName(), "MainMenu");
}

TEST_F(EscapeWindow, QuitAsksFirstThenLeavesWithTheProfileCommitted) {
  ReachMenu();
  ClickOn("openQuit");
  Step();
  ASSERT_TRUE(Find("quitQuestion"));
  EXPECT_EQ(Find("quitQuestion")->object->GetComponent<ui::Text>()->text, "Quit Steel Drop?");
  EXPECT_FALSE(window->layout().HitTest(CentreOf("settingsDialoug(true)")).button) << "the question is modal";
  ClickOn("quitNo");
  Step();
  EXPECT_FALSE(Find("quitDialog"));
  EXPECT_FALSE(window->quitRequested());

  ClickOn("openQuit");
  Step();
  // Written in the very frame of the answer, so that only the commit on the way out can keep it.
  game().PostInputAction([this] { game().profile().SetInt("lastWords", 7); });
  ClickOn("quitYes");
  EXPECT_FALSE(Step()) << "the loop ends";
  EXPECT_TRUE(window->quitRequested());
  runtime->Shutdown();  // as the window's run does once its loop has ended
  // The runtime goes before the file is reopened, so the value comes from disk and not from a live
  // store.
  runtime.reset();
  engine::Log log;
  auto reopened = store::ProfileStore::Open((data_dir / "profile.sqlite3").string(), log);
  EXPECT_EQ(reopened->GetInt("lastWords", 0), 7);
}

TEST_F(EscapeWindow, TheConsoleAndThePhoneHaveNoQuitButton) {
  runtime.reset();
  app::AppOptions headless = options;
  headless.headless = true;
  runtime = StartGame(*window, headless);
  ReachMenu();
  // Finding the settings button first proves that the menu is laid out, so the missing quit button
  // is not just an empty screen.
  EXPECT_TRUE(Find("settingsDialoug(true)"));
  EXPECT_FALSE(Find("openQuit"));
}

using TheWindow = WindowFixture;

TEST_F(TheWindow, IsTitledSteelDropAndShowsTheEmblemAsItsIcon) {
  EXPECT_STREQ(SDL_GetWindowTitle(window->window().sdl()), "Steel Drop");
  ASSERT_EQ(window->window().iconSize(), app::desktop::kIconSize);
  Step();
  const std::vector<unsigned long> icon = WindowManagerIcon(window->window().sdl());
  if (icon.empty()) GTEST_SKIP() << "not an X11 window: the icon cannot be read back";
  ASSERT_GE(icon.size(), 2u);
  const unsigned long size = app::desktop::kIconSize;
  ASSERT_EQ(icon[0], size);
  ASSERT_EQ(icon[1], size);
  ASSERT_EQ(icon.size(), 2 + size * size);
  const std::vector<std::uint8_t> emblem = app::desktop::DrawEmblem(app::desktop::kIconSize);
  // Samples the first, the centre and the last pixel. For a size of 64 these would be 0, 32 * 64 +
  // 32 = 2080 and 4095.
  for (const unsigned long at : {0ul, size / 2 * size + size / 2, size * size - 1}) {
    // The first two entries are width and height, so pixel data starts at index 2, one ARGB value
    // per pixel, while the emblem holds four bytes per pixel with red first and alpha last.
    const unsigned long argb = icon[2 + at];
    EXPECT_EQ(argb >> 24 & 0xff, emblem[at * 4 + 3]) << "alpha of pixel " << at;
    if (emblem[at * 4 + 3] == 255) {
      EXPECT_EQ(argb >> 16 & 0xff, emblem[at * 4]) << "red of pixel " << at;
    }
  }
}

using EscapeInMission = MissionWindowFixture;

TEST_F(EscapeInMission, EscapePausesTheMissionAndGoesBackOutOfThePause) {
  StartMission(1);
  using G = Gameplay_Script_Handler;
  // Remembered and not assumed to be Playing, since the second Escape has to restore whatever
  // state the mission was in.
  const MissionState before = G::gsh->state();
  Tap(SDLK_ESCAPE);
  ASSERT_TRUE(StepUntil([] { return G::gsh->state() == MissionState::Paused; }, 5));
  EXPECT_TRUE(Find("pause_dailoug"));
  Tap(SDLK_ESCAPE);
  EXPECT_TRUE(StepUntil([&] { return G::gsh->state() == before; }, 5)) << "back out of the pause";
}

}  // namespace
}  // namespace desktop_testing
