/*
 * Builds the about dialog under the menu canvas, hidden, and hands its root, text and social
 * buttons to the controller through b.menu. The buttons hold no logic of their own; each one calls
 * back into a controller method.
 */
#include <string>

#include "frontend/menus_script_handler.h"
#include "scenes/main_menu_build.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using M = Menus_Script_Handler;

// The about dialog: the studio's text (the controller writes it when it wakes) and the social buttons.
void BuildAboutDialog(MainMenuBuild& b) {
  auto& dialog = scene_ui::MakeDialog(b.canvas, "aboutUs_Dialoug").gameObject();
  scene_ui::PlaceMenuDialog(dialog, 386);
  dialog.SetActive(false);
  b.menu.aboutUs_Dialoug = &dialog;

  scene_ui::MakeDialogTitle(dialog, "aboutTitle", "About");
  auto& text = scene_ui::MakeText(dialog, "aboutUs_Text_UI", "", 24);
  Layout(text).Place(40, 80, 720, 150);
  b.menu.aboutUs_Text_UI = &text;

  struct Entry {
    const char* label;
    void (Menus_Script_Handler::*op)();
  };
  const Entry socials[] = {
      {"Facebook", &M::visitFacebook}, {"YouTube", &M::visitYoutube}, {"Twitter", &M::visitTwitter}};
  float x = 110;
  for (const Entry& e : socials) {
    // The index is the list's size before this button is added, so the first is named with [0] and
    // the next with [1]; adding to the list must stay after this line.
    const std::string name = "aboutUsDialoug_InteractiveButtons[" +
                             std::to_string(b.menu.aboutUsDialoug_InteractiveButtons.size()) + "]";
    auto& button = scene_ui::MakeButton(dialog, name, e.label, Call(b.menu, e.op));
    Layout(button).Place(x, 246, 180, 52);
    b.menu.aboutUsDialoug_InteractiveButtons.emplace_back(&button.gameObject());
    x += 200;
  }

  // One click runs two controller calls, closing the dialog and hiding the banner.
  auto& close = scene_ui::MakeButton(
      dialog, "aboutUsDialoug(false)", "Close",
      scene_ui::Then(Call(b.menu, &M::aboutUsDialoug, false), Call(b.menu, &M::HideBigBanner)));
  Layout(close).Place(300, 314, 200, 56);
}
