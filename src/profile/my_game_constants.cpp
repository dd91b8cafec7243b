/*
 * Keeps the cash balance in the current engine's profile and builds the numbered keys for weapons
 * and best times.
 */
#include "profile/my_game_constants.h"

#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "profile/saturating_add.h"

namespace {

store::ProfileStore& Profile() {
  return engine::Engine::current().profile();
}

}  // namespace

int MyGameConstants::getCash() {
  if (Profile().GetInt(defaultCash, 0) == 1) {
    cash = Profile().GetInt(cashPref, 0);
  } else {
    Profile().SetInt(defaultCash, 1);
    cash = 10;
    Profile().SetInt(cashPref, 10);
  }
  return cash;
}

void MyGameConstants::SetCash(int cashParam) {
  Profile().SetInt(cashPref, cashParam);
}

// getCash runs before the write, so a fresh profile gets its starting cash first: adding 50 stores
// 60. `cash` still holds 10 until the next getCash.
void MyGameConstants::AddCash(int cashParam) {
  Profile().SetInt(cashPref, SaturatingAdd(cashParam, getCash()));
}

std::string MyGameConstants::WeaponKey(int slot) {
  return std::string(weaponsPref) + std::to_string(slot);
}

std::string MyGameConstants::BestTimeKey(bool halloween, int level) {
  return std::string(halloween ? bestTimePrefHalloween : bestTimePref) + std::to_string(level);
}
