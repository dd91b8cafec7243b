/*
 * Builds two hidden, modal boxes on the mission canvas, the pause dialog and the not-enough-energy
 * dialog, and hands the controller pointers to them and to the pause dialog's texts and picture.
 * Button clicks run controller operations, except Close, which hides its own box.
 * BuildMissionRevive reads both dialog pointers to raise the boxes over its panel and skips null
 * ones, so this has to run first.
 */
#include "mission/gameplay_script_handler.h"
#include "scenes/mission_build.h"
#include "scenes/mission_ui.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using G = Gameplay_Script_Handler;

namespace {

constexpr const char* kNoEnergyText =
    "Not enough energy: you need 2 energy bars to play. Get more in the main menu.";

// The pause dialog: the level caption, its objective again, and the ways on.
void BuildPauseDialog(MissionBuild& b, const mission_ui::Theme& theme) {
  auto& dialog = mission_ui::MakeMissionDialog(b.canvas, "pause_dailoug", theme, 760, 600);
  b.controller.pause_dailoug = &dialog;
  auto& caption = scene_ui::MakeText(dialog, "pause_level_number", "LEVEL 1", 36, theme.accent);
  Layout(caption).Place(0, 20, 760, 50);
  b.controller.pause_level_number = &caption;
  auto& first = scene_ui::MakeText(dialog, "PauseTextBox", "", 24);
  Layout(first).Place(30, 80, 700, 80);
  b.controller.PauseTextBox = &first;
  auto& picture = scene_ui::MakeImage(dialog, "ImageObjPause", {});
  Layout(picture).Place(200, 170, 360, 200);
  b.controller.ImageObjPause = &picture;
  auto& second = scene_ui::MakeText(dialog, "PauseTextPart2", "", 24, scene_ui::kMuted);
  Layout(second).Place(30, 385, 700, 90);
  b.controller.PauseTextPart2 = &second;

  struct Choice {
    const char* name;
    const char* label;
    void (G::*op)();
  };
  const Choice choices[] = {{"resume_game_play", "Resume", &G::resume_game_play},
                            {"restart_game_play", "Restart", &G::restart_game_play},
                            {"home", "Home", &G::home}};
  float x = 40;
  for (const Choice& c : choices) {
    Layout(scene_ui::MakeButton(dialog, c.name, c.label, Call(b.controller, c.op))).Place(x, 510, 210, 64);
    // A step of 235 is the 210 button width plus a 25 gap: buttons start at 40, 275 and 510, and
    // the last ends at 720, leaving 40 free in the 760 wide dialog. A fourth button would not fit.
    x += 235;
  }
}

// Restart without the energy for it: the way to the main menu's refill, or back to the dialog.
void BuildGoToHomeDialog(MissionBuild& b, const mission_ui::Theme& theme) {
  auto& dialog = mission_ui::MakeMissionDialog(b.canvas, "GoToHomeDialogue", theme, 560, 260);
  b.controller.GoToHomeDialogue = &dialog;
  Layout(scene_ui::MakeText(dialog, "noEnergyText", kNoEnergyText, 24)).Place(30, 30, 500, 110);
  Layout(
      scene_ui::MakeButton(dialog, "homeTogetEnergy", "Get Energy", Call(b.controller, &G::homeTogetEnergy)))
      .Place(40, 170, 220, 60);
  // Hides this box alone, so a pause dialog open under it stays as it was.
  Layout(scene_ui::MakeButton(dialog, "closeGoToHome", "Close", mission_ui::HideOnClick(dialog)))
      .Place(300, 170, 220, 60);
}

}  // namespace

void BuildMissionPause(MissionBuild& b) {
  const mission_ui::Theme& theme = mission_ui::ThemeOf(b.halloween);
  // Later siblings are drawn on top, so the energy dialog must be built second to cover the pause
  // dialog.
  BuildPauseDialog(b, theme);
  BuildGoToHomeDialog(b, theme);
}
