#pragma once

#include "level/control_panel.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

// Plays the landing with the keyboard: each of the panel's steering keys presses and releases the same
// handler as its on-screen button (Space speed up, C speed down, W S A D drive and steer, Q E turn).
class ControlPanelKeys : public engine::Behaviour {
 public:
  engine::Ref<ControlPanel> panel;

  void Update() override;
  // Keys still down when the controls go away are let go of, so that no input stays set.
  void OnDisable() override;
};
