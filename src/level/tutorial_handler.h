#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

// A practice weapon on the range of level 1. Its own tag names the weapon: "gun" (pistol), "ak47",
// "shotgun" or "machine_gun". Taking one replaces whatever the player held in slots 0 to 6; the first
// practice weapon taken on a range shows the practice task. The range starts afresh with every visit
// (a quit mid-range leaves nothing behind).
class tutorial_handler : public engine::Behaviour {
 public:
  // The first practice weapon to wake.
  static engine::Ref<tutorial_handler> Instance;
  // The second set of targets, moved by its animation.
  engine::Ref<engine::GameObject> pullDownBoards;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Starts the second set of targets.
  engine::Routine nextIteration();

  static constexpr const char* kFirstPickKey = "IS_FIRST_PICK";

 private:
  bool taken_ = false;
};
