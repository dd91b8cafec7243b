#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

// On the landing's root: the landing's on-screen controls (a group on the canvas, outside the landing) show
// while the landing does, and give way while the mission is paused or ending, so that the pause and end
// dialogs are not covered by them.
class LandingControls : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> controls;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  static bool MissionWantsThem();
};
