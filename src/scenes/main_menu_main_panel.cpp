#include <functional>
#include <iterator>

#include "ads/nimbo_ads_manager.h"
#include "frontend/menus_script_handler.h"
#include "platform/engine/device.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "scenes/main_menu_build.h"
#include "scenes/main_menu_content.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using M = Menus_Script_Handler;

namespace {

// The coin balance at the top right.
void BuildCoinCounter(MainMenuBuild& b, engine::GameObject& panel) {
  b.menu.TotalCoinsText = &scene_ui::MakeCoinCounter(panel, "TotalCoinsText");
}

// The two campaigns' play buttons; the Halloween one sits under its lock until the campaign opens.
void BuildPlayButtons(MainMenuBuild& b, engine::GameObject& panel) {
  auto& play = scene_ui::MakeButton(panel, "playButton_new", "Play", Call(b.menu, &M::playButton_new));
  Layout(play).Centre(0.5f, 0.5f, 380, 110, -210, 0);

  auto& halloween = scene_ui::MakeButton(panel, "playButton_newHalloween", "Halloween",
                                         Call(b.menu, &M::playButton_newHalloween));
  Layout(halloween).Centre(0.5f, 0.5f, 380, 110, 210, 0);

  auto& lock =
      scene_ui::MakeButton(panel, "LockImageMode", "Locked", Call(b.menu, &M::HalloweenModeUnlockChecker));
  Layout(lock).Centre(0.5f, 0.5f, 380, 110, 210, 0);
  lock.gameObject().AddComponent<ui::Image>().sprite = {"lock", {380, 110}};
  b.menu.LockImageMode = &lock.gameObject();

  auto& lockText = scene_ui::MakeText(panel, "ModeUnlockText", main_menu_content::kHalloweenLockText, 24,
                                      scene_ui::kMuted);
  Layout(lockText).Centre(0.5f, 0.5f, 520, 40, 210, 90);
  lockText.gameObject().SetActive(false);
  b.menu.ModeUnlockText = &lockText.gameObject();
}

// The row of smaller buttons at the bottom.
void BuildBottomRow(MainMenuBuild& b, engine::GameObject& panel) {
  struct Entry {
    const char* name;
    const char* label;
    std::function<void()> action;
  };
  // The store part finds the entry named openStore by that name and adds its click handler, so
  // renaming it would leave the button dead without an error.
  const Entry entries[] = {
      {"settingsDialoug(true)", "Settings",
       scene_ui::Then(Call(b.menu, &M::settingsDialoug, true), [] { NimboAdsManager::ShowRectBanner(); })},
      {"aboutUsDialoug(true)", "About",
       scene_ui::Then(Call(b.menu, &M::aboutUsDialoug, true), [] { NimboAdsManager::ShowRectBanner(); })},
      {"RewardedVideoCoins(1)", "Free Coins", Call(b.menu, &M::RewardedVideoCoins, 1)},
      {"openStore", "Store", nullptr},  // opened by the store panel's own binding
      {"moreAppsButton", "More Games", Call(b.menu, &M::moreAppsButton)},
  };
  const float width = 200, gap = 24;
  // The row is centred from the entry count: five entries take 5 * 200 + 4 * 24 = 1096 units, and
  // a sixth would shift the start left by 112.
  const float left = (ui::kCanvasWidth - (std::size(entries) * width + (std::size(entries) - 1) * gap)) / 2;
  float x = left;
  for (const Entry& e : entries) {
    auto& button = scene_ui::MakeButton(panel, e.name, e.label, e.action);
    Layout(button).Place(x, 600, width, 64);
    x += width + gap;
  }
}

// The window's Quit button and its question. A phone app is left with the home key and the console with its
// quit command: neither has the button. The question is a canvas dialog drawn over the main panel; it can
// only be opened from the bare main panel, and while it is up nothing else can be pressed.
void BuildQuitButton(MainMenuBuild& b, engine::GameObject& panel) {
  if (!Menus_Script_Handler::inDesktopWindow) return;
  auto& dialog = scene_ui::MakeDialog(b.canvas, "quitDialog").gameObject();
  scene_ui::PlaceMenuDialog(dialog, 216);
  dialog.SetActive(false);
  scene_ui::MakeDialogTitle(dialog, "quitQuestion", "Quit Steel Drop?");

  engine::Ref<engine::GameObject> question = &dialog;
  auto show = [question](bool shown) {
    return [question, shown] {
      PlayClickSound();
      ui::SetShown(question, shown);
    };
  };
  // The runtime leaves its loop, commits the profile and closes the window.
  auto& yes = scene_ui::MakeButton(dialog, "quitYes", "Yes", [&engine = b.engine] {
    PlayClickSound();
    engine.device().app->Quit();
  });
  Layout(yes).Place(150, 112, 220, 64);
  Layout(scene_ui::MakeButton(dialog, "quitNo", "No", show(false))).Place(430, 112, 220, 64);

  Layout(scene_ui::MakeButton(panel, "openQuit", "Quit", show(true))).Place(1060, 400, 200, 64);
}

}  // namespace

// The main panel: title, coin balance, the campaigns' play buttons and the menu's other buttons.
void BuildMainPanel(MainMenuBuild& b) {
  auto& panel = scene_ui::MakePanel(b.canvas, "main_menu_screen", ui::kClear).gameObject();
  b.menu.main_menu_screen = &panel;
  b.mainPanel = &panel;

  auto& title = scene_ui::MakeText(panel, "title", main_menu_content::kTitle, 64, scene_ui::kGold);
  Layout(title).Centre(0.5f, 0.16f, 800, 90);
  BuildCoinCounter(b, panel);
  BuildPlayButtons(b, panel);
  BuildBottomRow(b, panel);
  BuildQuitButton(b, panel);
}
