#include <string>

#include "frontend/controls_panel.h"
#include "profile/controls_manager.h"
#include "scenes/main_menu_build.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using C = ControlsPanel;

namespace {

// A slider with its name above it and its value beside it.
void BuildSlider(engine::GameObject& panel, float y, const char* name, const char* label,
                 void (C::*change)(float), C::Ref<ui::Slider> C::*slider, C::Ref<ui::Text> C::*value) {
  C& controls = *panel.GetComponent<C>();
  auto& title = scene_ui::MakeText(panel, std::string(name) + "Label", label, 26);
  title.align = ui::TextAlign::Left;
  Layout(title).Place(60, y, 380, 40);
  auto& bar = scene_ui::MakeSlider(panel, std::string(name) + "Slider",
                                   [ref = engine::Ref<C>(&controls), change](float position) {
                                     if (ref) (ref.get()->*change)(position);
                                   });
  Layout(bar).Place(60, y + 46, 380, 24);
  controls.*slider = &bar;
  auto& shown = scene_ui::MakeText(panel, std::string(name) + "Text", "", 26, scene_ui::kGold);
  Layout(shown).Place(460, y + 36, 120, 40);
  controls.*value = &shown;
}

// Invert Y, full screen and vertical sync: each button's label shows On or Off. They end above the panel's
// bottom left corner, where the banner shown with the settings may lie over it.
void BuildToggles(C& controls, engine::GameObject& panel) {
  struct Entry {
    const char* name;
    void (C::*toggle)();
    C::Ref<ui::Button> C::*button;
  };
  const Entry entries[] = {{"ToggleInvertY", &C::ToggleInvertY, &C::invertYButton},
                           {"ToggleFullScreen", &C::ToggleFullScreen, &C::fullScreenButton},
                           {"ToggleVSync", &C::ToggleVSync, &C::vsyncButton}};
  float y = 270;
  for (const Entry& e : entries) {
    auto& button = scene_ui::MakeButton(panel, e.name, "", Call(controls, e.toggle));
    Layout(button).Place(60, y, 480, 52);
    controls.*e.button = &button;
    y += 62;
  }
}

// A button per action, labelled with the action and its key.
void BuildBindings(C& controls, engine::GameObject& panel) {
  auto& title = scene_ui::MakeText(panel, "keysLabel", "Keys", 26);
  Layout(title).Place(660, 76, 540, 40);
  for (std::size_t i = 0; i < kControlActionCount; ++i) {
    const auto action = static_cast<ControlAction>(i);
    auto& button = scene_ui::MakeButton(panel, "BindKey(" + std::string(ControlActionName(action)) + ")", "",
                                        Call(controls, &C::BindKey, action));
    Layout(button).Place(660, 120 + 56.0f * static_cast<float>(i), 540, 48);
    controls.bindingButtons[i] = &button;
  }
}

}  // namespace

// The controls panel, opened over the settings dialog by its Controls button: nearly the whole canvas, so
// that it covers the settings and the main panel's controls whole.
void BuildControlsPanel(MainMenuBuild& b) {
  // The run's settings are read and applied when the menu first opens, before the panel is ever shown.
  ControlsManager::Ensure(b.engine);

  auto& panel = scene_ui::MakeDialog(b.canvas, "controls_Panel").gameObject();
  Layout(panel).Centre(0.5f, 0.5f, ui::kCanvasWidth - 24, ui::kCanvasHeight - 24);
  panel.SetActive(false);
  auto& controls = panel.AddComponent<C>();

  scene_ui::MakeDialogTitle(panel, "controlsTitle", "Controls");
  BuildSlider(panel, 84, "mouseSensitivity", "Mouse Sensitivity", &C::ChangeMouseSensitivity,
              &C::mouseSensitivitySlider, &C::mouseSensitivityText);
  BuildSlider(panel, 174, "fieldOfView", "Field of View", &C::ChangeFieldOfView, &C::fieldOfViewSlider,
              &C::fieldOfViewText);
  BuildToggles(controls, panel);
  BuildBindings(controls, panel);

  auto& notice = scene_ui::MakeText(panel, "bindingNotice", "", 24, scene_ui::kMuted);
  notice.align = ui::TextAlign::Left;
  Layout(notice).Place(300, 584, 680, 40);
  controls.bindingNotice = &notice;
  Layout(
      scene_ui::MakeButton(panel, "controlsPanel(false)", "Back", Call(controls, &C::controlsPanel, false)))
      .Place(1016, 620, 200, 56);

  if (b.controlsButton) b.controlsButton->AddListener(Call(controls, &C::controlsPanel, true));
}
