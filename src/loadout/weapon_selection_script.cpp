#include "loadout/weapon_selection_script.h"

#include <limits>
#include <string>

#include "frontend/menus_script_handler.h"
#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "profile/my_game_constants.h"

using ui::SetShown;
using ui::SetText;

void WeaponSelectionScript::Awake() {
  maxWeapons = static_cast<int>(_weapons.size());
  auto& profile = engine().profile();
  profile.SetInt(MyGameConstants::WeaponKey(kFirstSlot), 1);
  _currentWeapon = profile.GetInt(MyGameConstants::equippedWeapon, 0);
  // A stored index the screen has no weapon for (a shorter weapon list, an edited profile) opens on the
  // first weapon instead of reaching past the list.
  if (_currentWeapon < 0 || _currentWeapon >= maxWeapons) _currentWeapon = 0;
  ShowStand(true);
  ChangeCurrentWeapon();
  SetShown(_dialogue, true);
  SetShown(_notEnoughCoins, false);
  // Written after ChangeCurrentWeapon: right after waking the price shows even for an owned weapon.
  if (maxWeapons > 0) SetText(PriceText, std::to_string(PriceOf(_currentWeapon)));
  ShowCash(MyGameConstants::getCash());
}

bool WeaponSelectionScript::Owned(int weapon) const {
  return engine().profile().GetInt(MyGameConstants::WeaponKey(weapon + kFirstSlot), 0) != 0;
}

int WeaponSelectionScript::PriceOf(int weapon) const {
  if (weapon < 0 || static_cast<std::size_t>(weapon) >= _prices.size())
    return std::numeric_limits<int>::max();
  return _prices[static_cast<std::size_t>(weapon)];
}

void WeaponSelectionScript::ShowStand(bool shown) {
  if (_currentWeapon < 0 || _currentWeapon >= static_cast<int>(_weapons.size())) return;
  const ObjectRef& model = _weapons[static_cast<std::size_t>(_currentWeapon)];
  if (model && model->parent()) model->parent()->SetActive(shown);
}

void WeaponSelectionScript::ShowCash(int cash) {
  SetText(TotalCashText, std::to_string(cash));
}

void WeaponSelectionScript::ChangeCurrentWeapon() {
  for (int i = 0; i < maxWeapons; ++i) {
    const bool current = i == _currentWeapon;
    const auto index = static_cast<std::size_t>(i);
    if (index < _weapons.size()) SetShown(_weapons[index], current);
    if (index < _weaponNames.size()) SetShown(_weaponNames[index], current);
  }
  SetPrices();
}

void WeaponSelectionScript::SetPrices() {
  if (maxWeapons <= 0) return;
  const bool owned = Owned(_currentWeapon);
  SetShown(_buyImage, !owned);
  SetShown(_lockedImage, !owned);
  SetShown(_selectImage, owned);
  SetText(PriceText, owned ? "" : std::to_string(PriceOf(_currentWeapon)));
}

void WeaponSelectionScript::RightButtonPressed() {
  PlayClickSound();
  if (maxWeapons <= 0) return;
  _currentWeapon = _currentWeapon + 1 < maxWeapons ? _currentWeapon + 1 : 0;
  ChangeCurrentWeapon();
}

void WeaponSelectionScript::LeftButtonPressed() {
  PlayClickSound();
  if (maxWeapons <= 0) return;
  _currentWeapon = _currentWeapon > 0 ? _currentWeapon - 1 : maxWeapons - 1;
  ChangeCurrentWeapon();
}

void WeaponSelectionScript::BuyWeapon() {
  if (maxWeapons <= 0) return;
  const int cash = MyGameConstants::getCash();
  const int price = PriceOf(_currentWeapon);
  if (cash < price) {
    SetShown(_dialogue, false);
    SetShown(_notEnoughCoins, true);
    ShowStand(false);
    return;
  }
  engine().profile().SetInt(MyGameConstants::WeaponKey(_currentWeapon + kFirstSlot), 1);
  MyGameConstants::SetCash(cash - price);
  ShowCash(cash - price);
  SetPrices();
}

void WeaponSelectionScript::SelectButtonPressed() {
  PlayClickSound();
  // The same energy test as a level button: short of two bars, the refill dialog instead of the mission.
  if (engine().profile().GetInt(MyGameConstants::EnergyBars, 0) < Menus_Script_Handler::kLaunchEnergyBars) {
    if (Menus_Script_Handler::msh) SetShown(Menus_Script_Handler::msh->EnergyFillerDialogue, true);
    return;
  }
  ShowStand(false);
  SetShown(_loadingObject, true);
  engine().profile().SetInt(MyGameConstants::equippedWeapon, _currentWeapon);
  if (!engine().LoadScene(kMissionBuildIndex)) {
    // No mission to go to (the engine has logged why): take the cover away so the player is not stuck.
    SetShown(_loadingObject, false);
    ShowStand(true);
  }
}

void WeaponSelectionScript::onStoreClick(bool temp) {
  PlayClickSound();
  SetShown(_storeDialogue, temp);
  if (!gameObject().activeInHierarchy()) return;
  ShowStand(!temp);
  SetShown(_dialogue, !temp);
  // The store spends and earns the same cash: show the balance it left.
  if (!temp) SetText(TotalCashText, std::to_string(MyGameConstants::getCash()));
}
