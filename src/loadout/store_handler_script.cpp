/*
 * Sells double health and grenades for cash, and grants cash or a grenade for a rewarded video.
 * The balances live in the profile, not in this object: a purchase reads the cash, writes the
 * goods and the reduced balance, then redraws the labels from the profile. The video buttons
 * record their kind in forCash and forGernade and pass the matching grant to the ad manager as a
 * callback, or call it directly when testing is set.
 */
#include "loadout/store_handler_script.h"

#include <string>

#include "ads/nimbo_ads_manager.h"
#include "frontend/economy_sounds.h"
#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "profile/click_sound.h"
#include "profile/my_game_constants.h"
#include "profile/saturating_add.h"

namespace {

constexpr const char* kBoughtHealth = "You have successfully bought Double health for Cash: ";
constexpr const char* kBoughtGrenades = "You have successfully bought 3 Gernades for Cash: ";
constexpr const char* kNotEnoughCash = "Dont have Enough Cash: ";

}  // namespace

void StoreHandlerScript::OnEnable() {
  // A factor of 2 means double health is already owned; a missing entry reads as 1 and leaves the
  // button on offer.
  if (engine().profile().GetInt(MyGameConstants::healthFactor, 1) == 2 && DoubleHealthBtn)
    DoubleHealthBtn->SetActive(false);
  ShowCash();
  ShowGrenades();
}

void StoreHandlerScript::ShowCash() {
  if (cashText) cashText->text = std::to_string(MyGameConstants::getCash());
}

void StoreHandlerScript::ShowGrenades() {
  if (gernadeText)
    gernadeText->text = std::to_string(engine().profile().GetInt(MyGameConstants::gernadesQuantity, 0));
}

void StoreHandlerScript::AddGrenades(int count) {
  auto& profile = engine().profile();
  profile.SetInt(MyGameConstants::gernadesQuantity,
                 SaturatingAdd(profile.GetInt(MyGameConstants::gernadesQuantity, 0), count));
}

void StoreHandlerScript::DoubleHealth() {
  PlayClickSound();
  // This balance is written back below as cash minus price, so nothing in between may change the
  // stored cash.
  const int cash = MyGameConstants::getCash();
  std::string message;
  // Buying needs strictly more cash than the price.
  if (cash > priceOfHealth) {
    engine().profile().SetInt(MyGameConstants::healthFactor, 2);
    MyGameConstants::SetCash(cash - priceOfHealth);
    PlayPurchaseSound();
    message = kBoughtHealth + std::to_string(priceOfHealth);
    if (DoubleHealthBtn) DoubleHealthBtn->SetActive(false);
  } else {
    message = kNotEnoughCash + std::to_string(priceOfHealth);
  }
  if (WarningText) WarningText->text = message;
  WarningDialogue(true);
  ShowCash();
}

void StoreHandlerScript::Buy3Gernades() {
  PlayClickSound();
  const int cash = MyGameConstants::getCash();
  std::string message;
  // The same strict comparison as for health: at a price of 500, a balance of 500 is refused, and
  // 501 buys and leaves 1.
  if (cash > priceOfGernades) {
    AddGrenades(kGrenadesPerPurchase);
    MyGameConstants::SetCash(cash - priceOfGernades);
    PlayPurchaseSound();
    message = kBoughtGrenades + std::to_string(priceOfGernades);
  } else {
    message = kNotEnoughCash + std::to_string(priceOfGernades);
  }
  if (WarningText) WarningText->text = message;
  WarningDialogue(true);
  ShowGrenades();
  ShowCash();
}

void StoreHandlerScript::WarningDialogue(bool temp) {
  PlayClickSound();
  if (TextDialogue) TextDialogue->SetActive(temp);
}

void StoreHandlerScript::Disable() {
  if (WarningText) WarningText->gameObject().SetActive(false);
}

void StoreHandlerScript::WatchVideoClickedForCash() {
  PlayClickSound();
  forCash = true;
  forGernade = false;
  if (testing) {
    Add200Cash();
    return;
  }
  // The ad can finish after this screen is gone, so the callback holds a Ref and tests it before
  // granting.
  NimboAdsManager::ShowRewardedAd([self = engine::Ref<StoreHandlerScript>(this)] {
    if (self) self->Add200Cash();
  });
}

void StoreHandlerScript::WatchVideoClickedForGernades() {
  PlayClickSound();
  forCash = false;
  forGernade = true;
  if (testing) {
    Add1Gernades();
    return;
  }
  NimboAdsManager::ShowRewardedAd([self = engine::Ref<StoreHandlerScript>(this)] {
    if (self) self->Add1Gernades();
  });
}

void StoreHandlerScript::Add200Cash() {
  MyGameConstants::AddCash(kVideoCash);
  PlayRewardSound();
  ShowCash();
}

void StoreHandlerScript::Add1Gernades() {
  AddGrenades(1);
  PlayRewardSound();
  ShowGrenades();
}

void StoreHandlerScript::RewardedVideoComplete() {
  if (forCash) Add200Cash();
  if (forGernade) Add1Gernades();
}
