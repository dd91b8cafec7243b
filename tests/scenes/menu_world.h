#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_mob_manager.h"
#include "ads/fb_analytics.h"
#include "ads/nimbo_ads_manager.h"
#include "frontend/menus_script_handler.h"
#include "platform/adsdk/simulated_ad_network.h"
#include "platform/analytics/analytics_service.h"
#include "platform/ui/screen_query.h"
#include "platform/ui/widgets.h"
#include "profile/my_game_constants.h"
#include "scenes/game_scenes.h"
#include "scenes/main_menu_scene.h"
#include "support/test_world.h"

namespace menu_testing {

// The whole game on test doubles, as the app runs it headless: the real scenes, a simulated ad network and
// the analytics service, settled after every frame so that runs are reproducible.
class MenuWorld {
 public:
  explicit MenuWorld(const std::string& profile_path = ":memory:", adsdk::NetworkSettings ads = QuickAds())
      : network(ads), w(profile_path), analytics(w.engine.mainThread(), w.log) {
    MyGameConstants::HalloweenMode = false;  // as at every app start
    adsdk::SetCurrentNetwork(&network);
    FbAnalytics::SetService(&analytics);
    RegisterGameScenes(w.engine);
  }
  ~MenuWorld() { FbAnalytics::SetService(nullptr); }
  MenuWorld(const MenuWorld&) = delete;
  MenuWorld& operator=(const MenuWorld&) = delete;

  static adsdk::NetworkSettings QuickAds() {
    adsdk::NetworkSettings s;
    s.latency = 0.1;
    return s;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      w.engine.Step(1.0 / 60.0);
      network.AdvanceTo(w.engine.time().realtimeSinceStartup);
      network.WaitIdle();
      analytics.WaitIdle();
    }
  }
  void Wait(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // Starts the game at the splash and runs until the main menu has started.
  void StartGame() {
    w.engine.LoadScene(0);
    for (int i = 0; i < 30 && !(w.engine.activeSceneName() == "MainMenu" && Menu()); ++i) Frames(1);
    Frames(1);
  }
  // Starts the game with the ads service initialised and a rewarded video ready.
  void StartGameWithAds() {
    StartGame();
    NimboAdsManager::InitializeAds(true);
    Wait(0.5);
  }

  Menus_Script_Handler* Menu() const { return Menus_Script_Handler::msh.get(); }
  bool Shown(const std::string& name) const {
    engine::GameObject* o = w.engine.Find(name);
    return o && o->activeInHierarchy();
  }
  std::string TextOf(const std::string& name) const {
    engine::GameObject* o = w.engine.Find(name);
    return o && o->GetComponent<ui::Text>() ? o->GetComponent<ui::Text>()->text : "<no text " + name + ">";
  }
  // Clicks a visible button by name or label, as the player would; false when there is none.
  bool Press(const std::string& name) {
    ui::Button* b = ui::FindVisibleButton(w.engine, name);
    return b && b->Click();
  }
  int ClicksPlayed() const {
    int clicks = 0;
    for (const auto& e : w.audio.events) clicks += (e.kind == "play" && e.clip == "button_click");
    return clicks;
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : analytics.Events()) names.push_back(e.name);
    return names;
  }

  adsdk::SimulatedAdNetwork network;  // outlives the SDK objects of the ad manager
  testing_support::TestWorld w;
  analytics::AnalyticsService analytics;  // goes before the engine whose queue it posts to
};

}  // namespace menu_testing
