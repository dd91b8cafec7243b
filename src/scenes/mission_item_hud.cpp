#include "scenes/mission_build.h"
#include "scenes/mission_ui.h"
#include "scenes/ui_builders.h"

using scene_ui::Layout;

// The notice a health pickup shows when the player is too healthy to take it ("WarningTextBox"), hidden
// until then; the pickups find it by name.
void BuildMissionItemHud(MissionBuild& b) {
  const mission_ui::Theme& theme = mission_ui::ThemeOf(b.halloween);
  ui::Color box = theme.dialog;
  box.a = 0.85f;
  auto& notice = scene_ui::MakePanel(b.canvas, "WarningTextBox", box);
  Layout(notice).Place(390, 150, 500, 56);
  Layout(scene_ui::MakeText(notice.gameObject(), "warningText", "", 24, theme.accent)).Place(10, 8, 480, 40);
  notice.gameObject().SetActive(false);
}
