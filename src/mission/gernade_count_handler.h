#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_manager.h"
#include "platform/ui/widgets.h"

// A number on screen: the spare ammunition of one weapon of the player (the grenades, normally), read once
// a second of game time, so it lags the real count by up to a second and stands still while the world is
// frozen. Until the first reading the text shows what it was built with.
class GernadeCountHandler : public engine::Behaviour {
 public:
  static constexpr double kUpdateSeconds = 1.0;

  // The weapons of the player whose count is shown, and which weapon: for the grenade slot the grenades
  // carried, for another the weapon's spare rounds.
  engine::Ref<shooter::WeaponManager> Ref;
  int slot = shooter::kGrenadeSlot;
  engine::Ref<ui::Text> textComponent;  // the text on this object

  void Awake() override;
  // The reading routine runs while the counter is shown (a hidden HUD stops it; showing it again restarts
  // it).
  void OnEnable() override;
  engine::Routine UpdateAmmo();
  // The count shown for the weapon now; -1 without a weapon.
  int Count() const;
};
