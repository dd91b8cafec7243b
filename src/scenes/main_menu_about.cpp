/*
 * Builds the about dialog, hidden at first, and hands its objects to the menu controller, whose
 * methods the buttons call.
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
  Layout(dialog).Centre(0.5f, 0.5f, 680, 440);
  dialog.SetActive(false);
  b.menu.aboutUs_Dialoug = &dialog;

  Layout(scene_ui::MakeText(dialog, "aboutTitle", "About", 40, scene_ui::kGold)).Place(0, 20, 680, 56);
  auto& text = scene_ui::MakeText(dialog, "aboutUs_Text_UI", "", 24);
  Layout(text).Place(40, 90, 600, 180);
  b.menu.aboutUs_Text_UI = &text;

  struct Entry {
    const char* label;
    void (Menus_Script_Handler::*op)();
  };
  const Entry socials[] = {
      {"Facebook", &M::visitFacebook}, {"YouTube", &M::visitYoutube}, {"Twitter", &M::visitTwitter}};
  // The left edges are 70, 260 and 450, so the last 170-wide button ends at 620, inside the
  // 680-wide dialog.
  float x = 70;
  for (const Entry& e : socials) {
    // The size is read before the push below, so with a list that starts empty the first button is
    // named with [0] and each name matches its button's place in the list.
    const std::string name = "aboutUsDialoug_InteractiveButtons[" +
                             std::to_string(b.menu.aboutUsDialoug_InteractiveButtons.size()) + "]";
    auto& button = scene_ui::MakeButton(dialog, name, e.label, Call(b.menu, e.op));
    Layout(button).Place(x, 290, 170, 52);
    b.menu.aboutUsDialoug_InteractiveButtons.emplace_back(&button.gameObject());
    x += 190;
  }

  // One click makes both controller calls, so closing the dialog also takes the big banner away.
  auto& close = scene_ui::MakeButton(
      dialog, "aboutUsDialoug(false)", "Close",
      scene_ui::Then(Call(b.menu, &M::aboutUsDialoug, false), Call(b.menu, &M::HideBigBanner)));
  Layout(close).Place(240, 370, 200, 52);
}
