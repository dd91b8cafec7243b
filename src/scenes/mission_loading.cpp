#include "mission/gameplay_script_handler.h"
#include "scenes/main_menu_play_content.h"
#include "scenes/mission_build.h"
#include "scenes/mission_ui.h"
#include "scenes/ui_builders.h"

using scene_ui::Layout;

namespace {

constexpr const char* kLoadingText = "LOADING...";

}  // namespace

// The opaque loading screen over everything, with the campaign's name: the controller shows it for the
// first seconds of the mission while the level comes up behind it.
void BuildMissionLoadingScreen(MissionBuild& b) {
  const mission_ui::Theme& theme = mission_ui::ThemeOf(b.halloween);
  auto& screen = scene_ui::MakePanel(b.canvas, "loadingScreenObject", theme.backdrop).gameObject();
  const char* campaign = b.halloween ? play_content::kHalloweenStoryTitle : play_content::kStoryTitle;
  Layout(scene_ui::MakeText(screen, "campaignName", campaign, 48, theme.accent))
      .Centre(0.5f, 0.5f, 900, 70, 0, -40);
  Layout(scene_ui::MakeText(screen, "loadingText", kLoadingText, 32)).Centre(0.5f, 0.5f, 400, 50, 0, 40);
  screen.SetActive(false);
  b.controller.loadingScreenObject = &screen;
}
