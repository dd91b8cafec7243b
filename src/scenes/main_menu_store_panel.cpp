#include "frontend/menus_script_handler.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "scenes/main_menu_build.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using M = Menus_Script_Handler;
using ui::SetShown;

// The store panel with its own coin balance and coins-for-a-video offer, opened from the main panel's
// Store button and drawn over it.
void BuildStorePanel(MainMenuBuild& b) {
  auto& store = scene_ui::MakePanel(b.canvas, "StorePanel", scene_ui::kPanel).gameObject();
  store.SetActive(false);
  b.storePanel = &store;

  auto& title = scene_ui::MakeText(store, "storeTitle", "Store", 48, scene_ui::kGold);
  Layout(title).Centre(0.5f, 0.12f, 600, 70);

  b.menu.TotalCoinsStore = &scene_ui::MakeCoinCounter(store, "TotalCoinsStore");

  // The offer: the coins it pays over the button that plays the video.
  Layout(scene_ui::MakeImage(store, "videoOfferCoins", {"coinsMedium", {160, 120}}))
      .Centre(0.5f, 0.5f, 160, 120, 0, -110);
  auto& video = scene_ui::MakeButton(store, "RewardedVideoCoins(2)", "Watch a Video: +100 Coins",
                                     Call(b.menu, &M::RewardedVideoCoins, 2));
  Layout(video).Centre(0.5f, 0.5f, 560, 100);
  Layout(scene_ui::MakeImage(video.gameObject(), "videoBadge", {"video", {48, 48}})).Place(16, 26, 48, 48);

  engine::Ref<engine::GameObject> panel = &store;
  auto show = [panel](bool shown) {
    return [panel, shown] {
      PlayClickSound();
      SetShown(panel, shown);
    };
  };
  auto& close = scene_ui::MakeButton(store, "closeStore", "Back", show(false));
  Layout(close).Place(40, 28, 160, 56);
  if (b.mainPanel)
    if (engine::GameObject* open = b.mainPanel->Find("openStore"))
      if (auto* button = open->GetComponent<ui::Button>()) button->AddListener(show(true));
}
