#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

// The bomb site of level 4, on its trigger: the player walking in hands over to the chosen character, who
// plants the charge and works the device (6.6 s with the play controls away); then the detonator shows,
// and setting it off shows the blast and completes the mission.
class CutSceneBombHandler : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  ObjectRef Character;
  ObjectRef ParticlesBlast;
  ObjectRef MainCamBlast;
  ObjectRef DummyPosition;
  std::vector<ObjectRef> Level4Chars;  // each carries an animator with the two animations below
  ObjectRef nextTrigger;

  static constexpr const char* kPlanting = "Planting Bomb";
  static constexpr const char* kUsingDevice = "Using Device";
  static constexpr double kPlantingSeconds = 3.2;
  static constexpr double kDeviceSeconds = 3.4;

  void OnTriggerEnter(engine::Collider& other) override;
  engine::Routine BombHandler();
  void ShowBlastAnimation();

 private:
  bool planted_ = false;
  bool blasted_ = false;
};

// The detonator: anything that walks onto it sets off the blast.
class triggerbomb : public engine::Behaviour {
 public:
  engine::Ref<CutSceneBombHandler> handler;

  void OnTriggerEnter(engine::Collider& other) override;
};
