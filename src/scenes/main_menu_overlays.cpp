#include "frontend/menus_script_handler.h"
#include "scenes/main_menu_build.h"
#include "scenes/main_menu_content.h"
#include "scenes/ui_builders.h"

using scene_ui::Layout;

namespace {

engine::GameObject& CoinBurst(engine::GameObject& canvas, const char* name, const char* label, float x,
                              float y) {
  auto& burst = scene_ui::MakeImage(canvas, name, {"coins_burst", {160, 120}});
  Layout(burst).Place(x, y, 160, 120);
  scene_ui::MakeAmountBox(burst.gameObject());
  auto& amount = scene_ui::MakeText(burst.gameObject(), "amount", label, 28, scene_ui::kGold);
  Layout(amount).Place(0, 84, 160, 36);
  burst.gameObject().SetActive(false);
  return burst.gameObject();
}

}  // namespace

// The coin animations, each near the balance it adds to.
void BuildCoinAnimations(MainMenuBuild& b) {
  b.menu.coinsAnimHourly = &CoinBurst(b.canvas, "coinsAnimHourly", "Bonus!", 1070, 80);
  b.menu.coinsAnimRewardMenu = &CoinBurst(b.canvas, "coinsAnimRewardMenu", "+100", 1070, 80);
  b.menu.coinsAnimRewardStore = &CoinBurst(b.canvas, "coinsAnimRewardStore", "+100", 1070, 80);
}

// The loading cover over everything: the first seconds of the menu and the way into a mission.
void BuildLoadingCover(MainMenuBuild& b) {
  auto& cover = scene_ui::MakePanel(b.canvas, "loadingScreenObject", scene_ui::kBackdrop).gameObject();
  Layout(scene_ui::MakeText(cover, "loadingText", main_menu_content::kLoadingText, 36))
      .Centre(0.5f, 0.5f, 400, 60);
  cover.SetActive(false);
  b.menu.loadingScreenObject = &cover;
}
