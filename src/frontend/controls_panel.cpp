/*
 * Turns slider moves, button clicks and key presses into changed control settings, and shows the
 * current values on the widgets. Each edit copies the settings from ControlsManager, alters the
 * copy and hands it back through Change. Rebinding spans several frames: BindKey records the
 * action and the frame, Update watches for a later key press, and StopWaiting ends the wait.
 * OnDisable ends it too, so no wait outlives the open panel.
 */
#include "frontend/controls_panel.h"

#include <cstdio>
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "profile/controls_manager.h"

namespace {

std::string OnOff(std::string_view label, bool on) {
  return std::string(label) + (on ? ": On" : ": Off");
}

// Rounds rather than cuts: 74.6 with 0 decimals gives "75".
std::string Decimals(float value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return text;
}

// Returns a copy, so edits to it have no effect until they are passed to Change.
ControlsSettings Settings(engine::Engine& engine) {
  return ControlsManager::Ensure(engine).settings();
}

}  // namespace

void ControlsPanel::OnEnable() {
  ShowAll();
}

void ControlsPanel::OnDisable() {
  // Leaving the panel drops a binding that was waiting for its key.
  if (waiting_) StopWaiting("");
}

void ControlsPanel::Update() {
  ShowToggles();  // F11 in the window changes full screen under the open panel
  // A key pressed in the frame of the click came before it: only later presses count.
  if (!waiting_ || engine().time().frameCount <= waiting_since_frame_) return;
  const auto& keys = engine().input().keysDownThisFrame();
  if (keys.empty()) return;
  // Tested before a key is taken, so Escape pressed together with another key still cancels, and
  // Escape itself cannot be bound here.
  if (keys.contains(engine::Key::Escape)) {
    StopWaiting("");
    return;
  }
  // When several keys go down in one frame, the first in the set's order is used and the others
  // are ignored.
  TakeKey(*keys.begin());
}

void ControlsPanel::controlsPanel(bool show) {
  PlayClickSound();
  gameObject().SetActive(show);
}

void ControlsPanel::ChangeMouseSensitivity(float position) {
  ControlsSettings s = Settings(engine());
  s.mouseSensitivity = kMouseSensitivityRange.FromSlider(position);
  Change(s);
  ui::SetText(mouseSensitivityText, Decimals(s.mouseSensitivity, 2));
}

void ControlsPanel::ChangeFieldOfView(float position) {
  ControlsSettings s = Settings(engine());
  s.fieldOfView = kFieldOfViewRange.FromSlider(position);
  Change(s);
  ui::SetText(fieldOfViewText, Decimals(s.fieldOfView, 0));
}

void ControlsPanel::ToggleInvertY() {
  PlayClickSound();
  ControlsSettings s = Settings(engine());
  s.invertY = !s.invertY;
  Change(s);
  if (invertYButton) invertYButton->label = OnOff("Invert Y", s.invertY);
}

void ControlsPanel::ToggleFullScreen() {
  PlayClickSound();
  ControlsSettings s = Settings(engine());
  s.fullScreen = !s.fullScreen;
  Change(s);
  ShowToggles();
}

void ControlsPanel::ToggleVSync() {
  PlayClickSound();
  ControlsSettings s = Settings(engine());
  s.vsync = !s.vsync;
  Change(s);
  ShowToggles();
}

void ControlsPanel::BindKey(ControlAction action) {
  PlayClickSound();
  if (waiting_) ShowBinding(*waiting_);  // another binding button was pressed first: it stops waiting
  waiting_ = action;
  // A click in frame 100 makes Update skip the keys of frame 100 and accept them from frame 101.
  waiting_since_frame_ = engine().time().frameCount;
  const auto index = static_cast<std::size_t>(action);
  if (bindingButtons[index])
    bindingButtons[index]->label = std::string(ControlActionLabel(action)) + ": press a key";
  ui::SetText(bindingNotice,
              "Press a key for " + std::string(ControlActionLabel(action)) + " (Escape cancels)");
}

void ControlsPanel::TakeKey(engine::Key key) {
  ControlsSettings s = Settings(engine());
  const BindResult result = s.Bind(*waiting_, key);
  // Stored before StopWaiting, whose ShowBinding reads the key back from the settings. A refused
  // key changes nothing, and the reason becomes the notice.
  if (result.bound) Change(s);
  StopWaiting(result.reason);
}

// Needs an action to be waiting; the callers check this first. The action is copied out before the
// reset because its button label must still be restored.
void ControlsPanel::StopWaiting(std::string notice) {
  const ControlAction action = *waiting_;
  waiting_.reset();
  ShowBinding(action);
  ui::SetText(bindingNotice, std::move(notice));
}

void ControlsPanel::Change(const ControlsSettings& changed) {
  ControlsManager::Ensure(engine()).Change(changed);
}

void ControlsPanel::ShowAll() {
  const ControlsSettings s = Settings(engine());
  // Set without notifying, so that filling in the slider does not come back as a user's change.
  if (mouseSensitivitySlider)
    mouseSensitivitySlider->SetValueWithoutNotify(kMouseSensitivityRange.ToSlider(s.mouseSensitivity));
  ui::SetText(mouseSensitivityText, Decimals(s.mouseSensitivity, 2));
  if (fieldOfViewSlider) fieldOfViewSlider->SetValueWithoutNotify(kFieldOfViewRange.ToSlider(s.fieldOfView));
  ui::SetText(fieldOfViewText, Decimals(s.fieldOfView, 0));
  if (invertYButton) invertYButton->label = OnOff("Invert Y", s.invertY);
  for (std::size_t i = 0; i < kControlActionCount; ++i) ShowBinding(static_cast<ControlAction>(i));
  ShowToggles();
  ui::SetText(bindingNotice, "");
}

// Reads the engine's quality settings rather than the stored controls, so a switch made outside
// the panel shows too. A vSyncCount above 0 counts as on.
void ControlsPanel::ShowToggles() {
  const engine::QualitySettings& quality = engine().quality();
  if (fullScreenButton) fullScreenButton->label = OnOff("Full Screen", quality.fullScreen);
  if (vsyncButton) vsyncButton->label = OnOff("VSync", quality.vSyncCount > 0);
}

// Rebuilds the label from the stored binding, which also clears a "press a key" prompt after a
// cancel or refusal.
void ControlsPanel::ShowBinding(ControlAction action) {
  const auto& button = bindingButtons[static_cast<std::size_t>(action)];
  if (!button) return;
  button->label =
      std::string(ControlActionLabel(action)) + ": " + KeyLabel(Settings(engine()).binding(action));
}
