#include "mission/gameplay_script_handler.h"
#include "mission/revive_script.h"
#include "scenes/mission_build.h"
#include "scenes/mission_ui.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;

namespace {

constexpr const char* kReviveTitle = "Revive";
constexpr const char* kReviveText = "You are badly hurt. Watch a video to get back in the fight.";
constexpr const char* kHeadshotText = "HEADSHOT!";

// The revive panel: the title, the player's health bar and the two ways on. It is drawn under the pause
// dialog, which may open over it.
void BuildRevivePanel(MissionBuild& b, const mission_ui::Theme& theme) {
  auto& panel = mission_ui::MakeMissionDialog(b.canvas, "revivePanel", theme, 620, 380);
  auto& revive = panel.AddComponent<ReviveScript>();
  b.controller.revivePanel = &panel;
  Layout(scene_ui::MakeText(panel, "reviveTitle", kReviveTitle, 40, theme.accent)).Place(0, 24, 620, 54);
  Layout(scene_ui::MakeText(panel, "reviveText", kReviveText, 24, scene_ui::kMuted)).Place(40, 90, 540, 60);

  auto& frame = scene_ui::MakeImage(panel, "healthBarFrame", {"counter_bar_frame", {400, 30}});
  Layout(frame).Place(110, 170, 400, 30);
  auto& bar = scene_ui::MakeImage(frame.gameObject(), "HealthTextUI", {"health_bar", {400, 30}});
  bar.color = theme.warning;
  bar.fillAmount = 1;
  revive.HealthTextUI = &bar;

  Layout(scene_ui::MakeButton(panel, "watchVideoToRevive", "+40 health (video)",
                              Call(revive, &ReviveScript::watchVideoToRevive)))
      .Place(40, 260, 340, 70);
  Layout(scene_ui::MakeButton(panel, "skipRevive", "Skip", Call(revive, &ReviveScript::skipRevive)))
      .Place(400, 260, 180, 70);

  // The pause dialog and the go-home dialog over it open over the panel.
  for (const auto& dialog : {b.controller.pause_dailoug, b.controller.GoToHomeDialogue})
    if (dialog) mission_ui::RaiseToTop(*dialog);
}

// The headshot notice in the upper middle of the screen, hidden until a headshot kill.
void BuildHeadshotNotice(MissionBuild& b, const mission_ui::Theme& theme) {
  auto& notice = scene_ui::MakeText(b.canvas, "headShotText", kHeadshotText, 44, theme.warning);
  Layout(notice).Centre(0.5f, 0.3f, 500, 60);
  notice.gameObject().SetActive(false);
}

}  // namespace

void BuildMissionRevive(MissionBuild& b) {
  const mission_ui::Theme& theme = mission_ui::ThemeOf(b.halloween);
  BuildHeadshotNotice(b, theme);
  BuildRevivePanel(b, theme);
}
