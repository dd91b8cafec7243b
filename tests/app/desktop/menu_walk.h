#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/game_runtime.h"
#include "platform/engine/local_clock.h"
#include "profile/my_game_constants.h"
#include "window_fixture.h"

namespace desktop_testing {

// One menu screen as the walk reaches it.
struct MenuStop {
  std::string name;   // what its picture is called: <name>.png
  std::string under;  // the stop that shows the same screen without this one's dialog ("" when none does)
};

// The real game in the window on a fresh profile in a folder of its own. The device clock starts at a fixed
// date, so that the reward calendar and the coin bonus show the same days and countdowns on every run.
struct MenuWindow : WindowFixture {
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    static int run = 0;
    data_dir = std::filesystem::temp_directory_path() /
               ("steeldrop-menus-" + std::to_string(getpid()) + "-" + std::to_string(run++));
    std::filesystem::remove_all(data_dir);
    options.data_dir = data_dir.string();
    options.quiet = true;
    runtime = StartGame(*window, options);
    game().clock().SetUtcOffsetMinutes(0);
    ASSERT_TRUE(game().clock().Set({.year = 2024, .month = 3, .day = 14, .hour = 10}));
  }
  void TearDown() override {
    runtime.reset();
    if (!data_dir.empty()) std::filesystem::remove_all(data_dir);
    WindowFixture::TearDown();
  }

  engine::Engine& game() { return runtime->engine(); }

  // The window at another size (the canvas keeps its shape inside it).
  void ResizeTo(glm::ivec2 size) {
    SDL_SetWindowSize(window->window().sdl(), size.x, size.y);
    StepUntil([&] { return window->window().size() == size; }, 30);
    ASSERT_EQ(window->window().size(), size);
  }

  app::AppOptions options;
  std::filesystem::path data_dir;
  std::unique_ptr<app::GameRuntime> runtime;
};

// Brings the game in `w` from its first start to every menu screen in turn, clicking as a player does, and
// calls `at` on each once it has settled. False (with a failure saying where) at the first screen it could
// not reach: the later ones are reached through it.
class MenuWalk {
 public:
  using Visit = std::function<void(const MenuStop&)>;

  explicit MenuWalk(MenuWindow& w) : w_(w) {}

  bool Run(const Visit& at) {
    for (const Leg& leg : Legs()) {
      if (leg.act && !leg.act(w_)) {
        ADD_FAILURE() << "walking to " << Describe(leg) << ": " << leg.act_says;
        return false;
      }
      for (const std::string& name : leg.clicks)
        if (!Press(name, leg.stop.name)) return false;
      if (!w_.StepUntil([&] { return leg.reached(w_); }, 100)) {
        ADD_FAILURE() << "walking to " << Describe(leg) << ": " << leg.expect
                      << " never came; shown: " << ShownPanels();
        return false;
      }
      if (!leg.stop.name.empty()) at(leg.stop);
    }
    return true;
  }

  // Every stop's name, in the walk's order.
  static std::vector<MenuStop> Stops() {
    std::vector<MenuStop> stops;
    for (const Leg& leg : Legs())
      if (!leg.stop.name.empty()) stops.push_back(leg.stop);
    return stops;
  }

 private:
  // The clicks that lead from the previous screen to this one, and how the screen is recognised. A leg with
  // no stop name only goes back on the way to the next screen.
  struct Leg {
    MenuStop stop;
    std::vector<std::string> clicks;
    std::function<bool(MenuWindow&)> reached;
    std::string expect;                    // what `reached` waits for, for the failure message
    std::function<bool(MenuWindow&)> act;  // something else the player does first (false: could not)
    std::string act_says;                  // why `act` fails
  };

  static std::function<bool(MenuWindow&)> Shows(std::vector<std::string> shown,
                                                std::vector<std::string> gone = {}) {
    return [shown, gone](MenuWindow& w) {
      for (const std::string& name : shown)
        if (!w.Find(name)) return false;
      for (const std::string& name : gone)
        if (w.Find(name)) return false;
      return true;
    };
  }
  static Leg To(MenuStop stop, std::vector<std::string> clicks, std::vector<std::string> shown,
                std::vector<std::string> gone = {}) {
    std::string expect;
    for (const std::string& name : shown) expect += (expect.empty() ? "" : ", ") + name + " shown";
    for (const std::string& name : gone) expect += (expect.empty() ? "" : ", ") + name + " gone";
    return {std::move(stop), std::move(clicks), Shows(shown, gone), expect, nullptr, {}};
  }
  static Leg Back(std::vector<std::string> clicks, std::vector<std::string> gone) {
    return To({}, std::move(clicks), {}, std::move(gone));
  }

  // The menu ready under whatever a start brings up: past the splash and the loading cover.
  static bool MenuReady(MenuWindow& w) {
    return w.StepUntil([&] { return w.Find("settingsDialoug(true)") && !w.Find("loadingScreenObject"); }, 200,
                       0.1);
  }

  // A rewarded video loaded (the consent answer started the ads service).
  static bool VideoLoaded(MenuWindow& w) {
    const std::string loaded = "Nimbo Plugin:: AdMobManager:: HandleRewardedAdLoaded event received";
    return w.StepUntil([&] { return w.runtime->log().Count(loaded) > 0; }, 100, 0.1);
  }

  // After five levels the Halloween campaign opens: the menu as it comes back from the fifth mission.
  static bool BackFromTheFifthMission(MenuWindow& w) {
    w.game().profile().SetInt(MyGameConstants::unlockedLevelPref, 6);
    // The scene loads with the next frame, under its loading cover.
    return w.game().LoadScene("MainMenu") && w.StepUntil([&] { return w.Find("loadingScreenObject"); }, 30) &&
           MenuReady(w);
  }

  static const std::vector<Leg>& Legs() {
    static const std::vector<Leg> legs = [] {
      std::vector<Leg> l;
      // The first start: the consent question over the reward calendar, which opens by itself.
      l.push_back(To({"consent", "calendar_claimable"}, {}, {"No"}, {"loadingScreenObject"}));
      l.back().act = [](MenuWindow& w) {
        return w.StepUntil([&] { return w.Find("No") && !w.Find("loadingScreenObject"); }, 200, 0.1);
      };
      l.back().act_says = "the consent question did not come up over the menu";
      l.push_back(To({"calendar_claimable", "main"}, {"No"}, {"buttonClaim"}, {"No"}));
      l.push_back(To({"calendar_reward", "calendar_claimed"}, {"buttonClaim"}, {"panelReward"}));
      // Its OK closes the calendar; the main panel's Rewards button opens it again, claimed.
      l.push_back(To({"main", ""}, {"buttonCloseReward"}, {"settingsDialoug(true)"}, {"calendarTitle"}));
      l.push_back(To({"calendar_claimed", "main"}, {"openDailyRewards"}, {"buttonClose"}, {"buttonClaim"}));
      l.push_back(Back({"buttonClose"}, {"calendarTitle"}));

      l.push_back(To({"settings", "main"}, {"settingsDialoug(true)"}, {"settings_Dialoug"}));
      l.push_back(To({"controls", "settings"}, {"controlsPanel(true)"}, {"controls_Panel"}));
      l.push_back(Back({"controlsPanel(false)"}, {"controls_Panel"}));
      l.push_back(To({"rating", "settings"}, {"rateusButton"}, {"rateUs_Panel"}));
      l.push_back(Back({"closeRateUs", "settingsDialoug(false)"}, {"rateUs_Panel", "settings_Dialoug"}));
      l.push_back(To({"about", "main"}, {"aboutUsDialoug(true)"}, {"aboutUs_Dialoug"}));
      l.push_back(Back({"aboutUsDialoug(false)"}, {"aboutUs_Dialoug"}));
      l.push_back(To({"energy", "main"}, {"openEnergy"}, {"EnergyFillerDialogue"}));
      // The bars are full on a fresh profile: a pack is refused with a notice over the dialog.
      l.push_back(To({"energy_full", "energy"}, {"Get2EnergyBars"}, {"EnergyFull"}));
      l.push_back(Back({"closeEnergyFull", "closeEnergy"}, {"EnergyFull", "EnergyFillerDialogue"}));
      l.push_back(To({"bonus", "main"}, {"dailybonusButtonAnimation"}, {"dailyBonusAnimation"}));
      l.push_back(Back({"closeDailyBonus"}, {"dailyBonusAnimation"}));

      l.push_back(To({"store", ""}, {"openStore"}, {"StorePanel"}));
      // The store's video, shown full screen by the ad network.
      l.push_back(Leg{{"rewarded_video", ""},
                      {},
                      [](MenuWindow& w) { return w.window->ads() && w.window->ads()->covering(); },
                      "the video covering the screen",
                      [](MenuWindow& w) {
                        if (!VideoLoaded(w)) return false;
                        w.ClickOn("RewardedVideoCoins(2)");
                        return true;
                      },
                      "no rewarded video loaded"});
      l.push_back(Leg{{},
                      {},
                      [](MenuWindow& w) { return !w.window->ads()->covering(); },
                      "the video gone",
                      [](MenuWindow& w) {
                        w.Click(app::desktop::AdOverlay::CloseButtonRect().center());
                        return true;
                      },
                      {}});
      l.push_back(Back({"closeStore"}, {"StorePanel"}));

      l.push_back(To({"weapons", ""}, {"openWeaponSelection"}, {"WeaponSelection"}, {"_loadingObject"}));
      l.push_back(To({"supplies", ""}, {"onStoreClick(true)"}, {"_storeDialogue"}));
      l.push_back(
          Back({"onStoreClick(false)", "closeWeaponSelection"}, {"_storeDialogue", "WeaponSelection"}));

      // The first visit of the character screen walks the player through unlocking the free character.
      l.push_back(To({"characters", ""}, {"playButton_new"}, {"robotSelection"}));
      l.push_back(To({"character_unlock", "characters"}, {"buyButton"}, {"confirmationDialogue"}));
      l.push_back(To({"character_unlocked", "characters"}, {"yesButton"}, {"purchaseSuccessfulDialogue"}));
      l.push_back(Back({"okButton"}, {"purchaseSuccessfulDialogue"}));
      l.push_back(To({"story", ""}, {"selectButton"}, {"GameStoryObject"}));
      l.push_back(
          To({"level_selection", ""}, {"closeGameStoryObject"}, {"level_selection"}, {"GameStoryObject"}));
      l.push_back(Back({"backButton"}, {"level_selection"}));

      l.push_back(To({"characters_halloween", ""}, {"playButton_newHalloween"}, {"CharacterHalloweenSel"}));
      l.back().act = BackFromTheFifthMission;
      l.back().act_says = "the menu did not come back";
      return l;
    }();
    return legs;
  }

  static std::string Describe(const Leg& leg) {
    return leg.stop.name.empty() ? std::string("the next screen") : leg.stop.name;
  }

  // The panels on the screen now, by name: where the walk has got to.
  std::string ShownPanels() const {
    std::string shown;
    for (const LaidOutWidget& w : w_.window->layout().widgets())
      if (w.kind == ui::WidgetKind::Panel && w.object)
        shown += (shown.empty() ? "" : ", ") + w.object->name();
    return shown.empty() ? "no panel" : shown;
  }

  // Clicks the control of that name as drawn, and lets a frame pass.
  bool Press(const std::string& name, const std::string& toward) {
    if (!w_.Find(name)) {
      ADD_FAILURE() << "walking to " << (toward.empty() ? "the next screen" : toward) << ": " << name
                    << " is not on the screen";
      return false;
    }
    w_.ClickOn(name);
    return w_.Step();
  }

  MenuWindow& w_;
};

}  // namespace desktop_testing
