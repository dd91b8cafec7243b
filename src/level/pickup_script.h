#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/ui/widgets.h"

// A pickup the player walks into; its own tag says what it is:
//   "Health"       +20 hit points, refused with a notice while the player is within 20 of full; on level 1
//                  it also fills the health counter (two fill it);
//   "gun"          the level's weapon (the weapon itself comes from the PickUpHandler beside it);
//   "EnergyDrink"  +5 hit points past the maximum too; on level 1 it completes the level at 80 or more.
// An accepted pickup hides itself and counts once, however many of the player's shapes touch it.
class PickupScript : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> WarningTextBox;  // holds the notice's text
  std::vector<std::string> WarningTexts;           // entry 0 is the notice
  bool Once = false;                               // level data; nothing reads it
  engine::Ref<engine::GameObject> SoundManager;    // its audio source plays the pickup sound
  engine::Ref<ui::Image> HealthTextUI;             // the player's health bar

  void OnTriggerEnter(engine::Collider& other) override;
  // Shows the notice for 3 seconds.
  engine::Routine HealthText();
  // Level 1: the energy drink completes the level when the player has 80 hit points or more.
  void CheckHealthNpOtion();

  bool taken() const { return taken_; }

 private:
  void TakeHealth();
  void TakeGun();
  void TakeEnergyDrink();
  void Finish();
  void ShowHealthBar();

  bool taken_ = false;
  engine::RoutineHandle notice_;
};
