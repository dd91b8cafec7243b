#include "app/desktop/escape_router.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/controls_panel.h"
#include "frontend/menus_script_handler.h"
#include "platform/ui/shown.h"
#include "scenes/menu_world.h"

namespace app::desktop {
namespace {

using menu_testing::MenuWorld;
using Kind = EscapeRoute::Kind;
using Names = std::vector<std::string>;

// One step of a player's way through the menu: the buttons clicked to get there, then what Escape does there
// (the close button it clicks, or the key for the game, or nothing), and what is shown and gone afterwards.
struct Leg {
  const char* screen;
  Names open;
  Kind kind;
  const char* closes = "";  // the close button Escape clicks
  Names shownAfter = {};
  Names goneAfter = {};
  bool clicks = true;  // whether the close button's action plays the click (a disabled one does nothing)
  double settle = 0;   // seconds the screen takes to open completely
};

// The real menu, as the window shows it (with its Quit button), on a fresh profile.
struct MenuEscape : ::testing::Test {
  void SetUp() override {
    Menus_Script_Handler::inDesktopWindow = true;
    game.StartGame();
    game.Wait(6);  // past the loading cover, under the consent question
  }
  void TearDown() override { Menus_Script_Handler::inDesktopWindow = false; }

  EscapeRoute Route() const {
    const ScreenLayout layout = ScreenLayout::Build(game.w.engine);
    return RouteMenuEscape(layout, game.Menu()->main_menu_screen.get());
  }
  // Escape as the window handles it; the game's key only when the route passes it on.
  void Escape() {
    const EscapeRoute route = Route();
    if (route.kind == Kind::Click) PostClick(game.w.engine, route.button);
    if (route.kind == Kind::PassToGame) game.w.engine.input().QueueKeyDown(engine::Key::Escape);
    game.Frames(1);
    game.w.engine.input().QueueKeyUp(engine::Key::Escape);
    game.Frames(1);
  }
  std::size_t Interstitials() const {
    return game.w.log.Count("Interstitial Call Sent Now Show Ad = AppExit Interstitial");
  }

  MenuWorld game;
};

TEST_F(MenuEscape, EscapeDoesWhatTheTopmostCloseButtonDoesAndOnlyTheBareMainPanelGetsTheBackKey) {
  const Leg legs[] = {
      {"consent question", {}, Kind::Click, "No", {"calendarTitle"}, {"consentBox"}, false},
      {"reward calendar", {}, Kind::Click, "buttonCloseWindow", {"main_menu_screen"}, {"calendarTitle"}},
      {"settings",
       {"settingsDialoug(true)"},
       Kind::Click,
       "settingsDialoug(false)",
       {},
       {"settings_Dialoug"}},
      {"controls over settings",
       {"settingsDialoug(true)", "controlsPanel(true)"},
       Kind::Click,
       "controlsPanel(false)",
       {"settings_Dialoug"},
       {"controls_Panel"}},
      {"rating over settings",
       {"rateusButton"},
       Kind::Click,
       "closeRateUs",
       {"settings_Dialoug"},
       {"rateUs_Panel"}},
      {"settings again", {}, Kind::Click, "settingsDialoug(false)", {}, {"settings_Dialoug"}},
      {"about", {"aboutUsDialoug(true)"}, Kind::Click, "aboutUsDialoug(false)", {}, {"aboutUs_Dialoug"}},
      // No coins yet: a pack is refused with a notice over the dialog.
      {"not enough coins over the energy refill",
       {"openEnergy", "Get2EnergyBars"},
       Kind::Click,
       "closeGetsomeCoins",
       {"EnergyFillerDialogue"},
       {"GetsomeCoins"}},
      {"energy refill", {}, Kind::Click, "closeEnergy", {}, {"EnergyFillerDialogue"}},
      {"coin bonus",
       {"dailybonusButtonAnimation"},
       Kind::Click,
       "closeDailyBonus",
       {},
       {"dailyBonusAnimation"}},
      {"store", {"openStore"}, Kind::Click, "closeStore", {"main_menu_screen"}, {"StorePanel"}},
      {"supplies over weapons",
       {"openWeaponSelection", "onStoreClick(true)"},
       Kind::Click,
       "onStoreClick(false)",
       {"WeaponSelection"},
       {"_storeDialogue"}},
      {"weapons", {}, Kind::Click, "closeWeaponSelection", {"main_menu_screen"}, {"WeaponSelection"}},
      {"quit question", {"openQuit"}, Kind::Click, "quitNo", {"main_menu_screen"}, {"quitDialog"}},
      // The first visit walks the player through the free character, with the way back disabled.
      {"characters in the walkthrough",
       {"playButton_new"},
       Kind::Click,
       "backButton",
       {"robotSelection"},
       {},
       false},
      {"character bought",
       {"buyButton", "yesButton"},
       Kind::Click,
       "okButton",
       {"robotSelection"},
       {"purchaseSuccessfulDialogue"}},
      // The level selection opens under the story a second after it.
      {"story",
       {"selectButton"},
       Kind::Click,
       "closeGameStoryObject",
       {"level_selection"},
       {"GameStoryObject"},
       true,
       1.2},
      {"level selection", {}, Kind::Click, "backButton", {"main_menu_screen"}, {"level_selection"}},
  };
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.screen);
    for (const std::string& button : leg.open) {
      ASSERT_TRUE(game.Press(button)) << button << " is not on the screen";
      game.Frames(1);
    }
    game.Wait(leg.settle);
    const EscapeRoute route = Route();
    ASSERT_EQ(route.kind, leg.kind);
    ASSERT_TRUE(route.button);
    EXPECT_EQ(route.button->gameObject().name(), leg.closes);
    const int clicks = game.ClicksPlayed();
    const std::size_t interstitials = Interstitials();
    Escape();
    EXPECT_EQ(game.ClicksPlayed(), clicks + (leg.clicks ? 1 : 0)) << "the close button's own click";
    EXPECT_EQ(Interstitials(), interstitials) << "only the bare main panel asks for an interstitial";
    for (const std::string& name : leg.shownAfter) EXPECT_TRUE(game.Shown(name)) << name << " is gone";
    for (const std::string& name : leg.goneAfter) EXPECT_FALSE(game.Shown(name)) << name << " is still shown";
  }
}

TEST_F(MenuEscape, EveryCloseButtonEscapeKnowsIsAButtonOfTheMenu) {
  std::set<std::string> buttons;
  for (const ui::Button* b : game.w.engine.FindObjectsOfType<ui::Button>(true))
    buttons.insert(b->gameObject().name());
  for (const MenuCloseButton& close : MenuCloseButtons())
    EXPECT_TRUE(buttons.contains(std::string(close.button))) << close.screen << ": " << close.button;
}

TEST_F(MenuEscape, OnTheBareMainPanelTheGameGetsTheBackKeyAndAsksForAnInterstitial) {
  for (const char* close : {"No", "buttonCloseWindow"}) ASSERT_TRUE(game.Press(close));
  game.Frames(1);
  EXPECT_EQ(Route().kind, Kind::PassToGame);
  Escape();
  EXPECT_EQ(Interstitials(), 1u);
}

TEST_F(MenuEscape, AKeyBindingWaitingForItsKeyTakesEscapeAsItsCancelWithoutAnInterstitial) {
  for (const char* button : {"No", "buttonCloseWindow", "settingsDialoug(true)", "controlsPanel(true)"}) {
    ASSERT_TRUE(game.Press(button)) << button;
    game.Frames(1);
  }
  ASSERT_TRUE(game.Press("BindKey(jump)"));
  game.Frames(1);
  EXPECT_EQ(Route().kind, Kind::PassToGame);
  Escape();
  const auto* controls = game.w.engine.Find("controls_Panel")->GetComponent<ControlsPanel>();
  EXPECT_FALSE(controls->waitingFor()) << "the binding was cancelled";
  EXPECT_TRUE(game.Shown("controls_Panel"));
  EXPECT_EQ(Interstitials(), 0u);
}

TEST_F(MenuEscape, WithNothingOnTopThatCanBeClosedEscapeDoesNothing) {
  for (const char* close : {"No", "buttonCloseWindow"}) ASSERT_TRUE(game.Press(close));
  ui::SetShown(game.Menu()->loadingScreenObject, true);  // the cover on the way into a mission
  game.Frames(1);
  EXPECT_EQ(Route().kind, Kind::Nothing);
}

}  // namespace
}  // namespace app::desktop
