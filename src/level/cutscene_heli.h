#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

// The helicopter drop a level opens with, on the cutscene's root: the chosen character sits in the cabin
// while the objective dialog tells the story; its OK opens the door, the character jumps, and the landing
// sequence takes over with its skip button. Runs once per level start.
class CuTsceneHeli : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  int characternumb = 0;
  ObjectRef HelicopterDoor;  // carries the animator with "HeliDOrrANim"
  ObjectRef DummySittingCommando;
  ObjectRef DummyDroppingCommando;
  ObjectRef LandingObject;
  std::vector<ObjectRef> CutsceneSittingHeli;
  std::vector<ObjectRef> CutsceneJumpingHeli;
  ObjectRef SecondaryDialogue;
  ObjectRef SkipLandingButton;

  static constexpr const char* kDoorAnimation = "HeliDOrrANim";
  static constexpr double kDoorOpensAfterSeconds = 3.0;
  static constexpr double kJumpAfterDoorSeconds = 2.0;
  static constexpr double kLandingAfterJumpSeconds = 1.6;

  void Awake() override;
  void OnEnable() override;
  // The OK of the objective dialog.
  void OKObjective();
  void EnableSkipLandingButton();
  engine::Routine HeliScene();

 private:
  bool scene_started_ = false;
};
