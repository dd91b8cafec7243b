#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

// The supplies store over the weapon screen: double health for the missions (once), three grenades, and
// cash or a grenade for a rewarded video, all paid in cash. It re-reads the profile each time it is shown.
class StoreHandlerScript : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  // The video offers grant their reward at once, without an ad.
  bool testing = false;
  int priceOfHealth = 0;
  int priceOfGernades = 0;
  ObjectRef DoubleHealthBtn;
  engine::Ref<ui::Text> WarningText;
  ObjectRef TextDialogue;
  engine::Ref<ui::Text> cashText;
  engine::Ref<ui::Text> gernadeText;
  bool forCash = false;
  bool forGernade = false;

  static constexpr int kVideoCash = 200;
  static constexpr int kGrenadesPerPurchase = 3;

  void OnEnable() override;

  void DoubleHealth();
  void Buy3Gernades();
  void WarningDialogue(bool temp);
  void Disable();
  void WatchVideoClickedForCash();
  void WatchVideoClickedForGernades();
  void Add200Cash();
  void Add1Gernades();
  void RewardedVideoComplete();

 private:
  void AddGrenades(int count);
  void ShowCash();
  void ShowGrenades();
};
