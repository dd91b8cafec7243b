#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

// The weapon screen of the main menu: one weapon at a time on its display stand, browsed with wrapping
// arrows, bought with cash and equipped with Select, which goes on to the mission. Weapon i is owned when
// the profile holds 1 under "Weapons" followed by i + 2 (the mission's weapon slot); weapon 0 is always
// owned. The screen reads the profile once, when it first wakes.
class WeaponSelectionScript : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  engine::Ref<ui::Text> TotalCashText;
  engine::Ref<ui::Text> PriceText;
  // One display model per weapon; the model's parent object is its display stand.
  std::vector<ObjectRef> _weapons;
  std::vector<ObjectRef> _weaponNames;
  std::vector<int> _prices = {0, 2500, 4750, 8000, 12000, 15000};
  ObjectRef _loadingObject;
  ObjectRef _lockedImage;
  ObjectRef _buyImage;
  ObjectRef _selectImage;
  ObjectRef _dialogue;
  ObjectRef _notEnoughCoins;
  ObjectRef _storeDialogue;
  int _currentWeapon = 0;
  int maxWeapons = 6;

  // The first mission weapon slot of the screen: weapon i is slot i + 2.
  static constexpr int kFirstSlot = 2;
  // The build index of the mission scene that Select loads.
  static constexpr int kMissionBuildIndex = 2;

  void Awake() override;

  void RightButtonPressed();
  void LeftButtonPressed();
  void ChangeCurrentWeapon();
  void SetPrices();
  void BuyWeapon();
  void SelectButtonPressed();
  void onStoreClick(bool temp);

  bool Owned(int weapon) const;
  // The price of a weapon; a weapon the price list does not cover cannot be bought.
  int PriceOf(int weapon) const;

 private:
  void ShowStand(bool shown);
  void ShowCash(int cash);
};
