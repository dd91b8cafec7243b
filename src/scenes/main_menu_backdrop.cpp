#include "scenes/main_menu_build.h"
#include "scenes/ui_builders.h"

// The menu's backdrop, behind every screen; the controller shows it when it wakes.
void BuildBackdrop(MainMenuBuild& b) {
  auto& env = scene_ui::MakeImage(b.canvas, "Env", {"menu_backdrop", {1280, 720}});
  env.color = scene_ui::kBackdrop;
  env.gameObject().SetActive(false);
  b.menu.Env = &env.gameObject();
}
