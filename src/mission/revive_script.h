#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

// The revive panel (the controller's revivePanel): opened by the controller when a hit leaves the player
// with few hit points, it offers 40 hit points for a rewarded video, or a skip. While it shows, the world
// stands practically still; it asks the controller for that freeze again on every frame, so it holds over
// anything that set the time scale in between. Hiding the panel, however it happens, ends the offer.
class ReviveScript : public engine::Behaviour {
 public:
  static constexpr float kReviveHitPoints = 40.0f;

  engine::Ref<ui::Image> HealthTextUI;  // the player's health bar

  // The panel's buttons.
  void watchVideoToRevive();
  void skipRevive();
  // The rewarded video's completion: paid only while the offer is open.
  void Revive();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ShowHealth();
};
