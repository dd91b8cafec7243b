#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"
#include "profile/controls_settings.h"

// The Controls panel of the settings dialog: mouse sensitivity, invert Y, field of view, a button per key
// binding, full screen and vertical sync. Every change is stored at once through the run's ControlsManager.
// A binding button waits for the next key press and binds it; Escape cancels, and a key another action
// already has is refused with a notice. Every field is filled in by the "MainMenu" scene.
class ControlsPanel : public engine::Behaviour {
 public:
  template <class T>
  using Ref = engine::Ref<T>;

  Ref<ui::Slider> mouseSensitivitySlider;
  Ref<ui::Text> mouseSensitivityText;
  Ref<ui::Button> invertYButton;
  Ref<ui::Slider> fieldOfViewSlider;
  Ref<ui::Text> fieldOfViewText;
  // By ControlAction.
  std::array<Ref<ui::Button>, kControlActionCount> bindingButtons;
  Ref<ui::Button> fullScreenButton;
  Ref<ui::Button> vsyncButton;
  Ref<ui::Text> bindingNotice;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Shows or hides the panel.
  void controlsPanel(bool show);
  // Bound to the sliders: the slider's 0..1 position mapped onto the setting's range.
  void ChangeMouseSensitivity(float position);
  void ChangeFieldOfView(float position);
  void ToggleInvertY();
  void ToggleFullScreen();
  void ToggleVSync();
  // Waits for the next key press to bind it to `action`.
  void BindKey(ControlAction action);

  // The action waiting for a key, if any.
  std::optional<ControlAction> waitingFor() const { return waiting_; }

 private:
  void Change(const ControlsSettings& changed);
  void ShowAll();
  void ShowToggles();
  void ShowBinding(ControlAction action);
  void TakeKey(engine::Key key);
  void StopWaiting(std::string notice);

  std::optional<ControlAction> waiting_;
  std::uint64_t waiting_since_frame_ = 0;
};
