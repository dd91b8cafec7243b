#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "profile/controls_settings.h"

namespace engine {
class Engine;
}

// The run's controls settings, on an object that survives scene loads. Its wake reads the stored settings and
// hands the display ones to the engine's quality settings, which the window follows (full screen, vertical
// sync). From then on the screen is the truth: whatever changes the display (the controls panel, F11 in the
// window, a quality button) is stored in the same frame, so the stored settings never disagree with what the
// player sees.
class ControlsManager : public engine::Behaviour {
 public:
  static engine::Ref<ControlsManager> _instance;

  // The live manager, made (and woken, outside a scene build) when there is none.
  static ControlsManager& Ensure(engine::Engine& engine);
  // The settings of the run: the manager's, or the stored ones when no menu has made a manager yet.
  static ControlsSettings Current(engine::Engine& engine);

  void Awake() override;
  void LateUpdate() override;

  const ControlsSettings& settings() const { return settings_; }
  // Takes `changed` as the run's settings: the display ones go to the engine, all of them to the profile.
  void Change(const ControlsSettings& changed);

 private:
  void ApplyDisplay();

  ControlsSettings settings_;
};
