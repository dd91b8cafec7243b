/*
 * Carries the revive offer from the panel's opening to its closing. Skipping and a paid revive
 * both end by deactivating the panel, and OnDisable then reports to the controller, so time scale
 * and controls return by one path.
 */
#include "mission/revive_script.h"

#include <algorithm>

#include "ads/nimbo_ads_manager.h"
#include "mission/gameplay_script_handler.h"
#include "platform/engine/engine.h"
#include "platform/shooter/first_person_player.h"
#include "profile/click_sound.h"

namespace {

shooter::FirstPersonPlayer* LevelPlayer() {
  Gameplay_Script_Handler* controller = Gameplay_Script_Handler::gsh.get();
  return controller ? controller->currentPlayer() : nullptr;
}

}  // namespace

void ReviveScript::OnEnable() {
  ShowHealth();
}

void ReviveScript::Update() {
  // Without a controller the panel sets the freeze itself.
  if (Gameplay_Script_Handler* controller = Gameplay_Script_Handler::gsh.get())
    controller->ReassertTimeScale();
  else
    engine().time().timeScale = Gameplay_Script_Handler::kReviveTimeScale;
}

void ReviveScript::OnDisable() {
  if (Gameplay_Script_Handler* controller = Gameplay_Script_Handler::gsh.get()) controller->EndReviveOffer();
}

void ReviveScript::watchVideoToRevive() {
  PlayClickSound();
  // The ad may complete after the panel is gone, so the callback tests this reference before using
  // it.
  const engine::Ref<ReviveScript> self(this);
  NimboAdsManager::ShowRewardedAd([self] {
    if (self) self->Revive();
  });
}

void ReviveScript::skipRevive() {
  PlayClickSound();
  gameObject().SetActive(false);
}

void ReviveScript::Revive() {
  // A video finished after the panel closed (or a second completion) pays nothing.
  const Gameplay_Script_Handler* controller = Gameplay_Script_Handler::gsh.get();
  if (!gameObject().activeInHierarchy() || (controller && !controller->reviveOffered())) return;
  if (shooter::FirstPersonPlayer* player = LevelPlayer()) player->AddHitPoints(kReviveHitPoints);
  ShowHealth();
  gameObject().SetActive(false);
}

void ReviveScript::ShowHealth() {
  const shooter::FirstPersonPlayer* player = LevelPlayer();
  // A maximum of zero would spoil the division, so the bar then keeps its fill.
  if (!HealthTextUI || !player || player->maxHitPoints() <= 0.0f) return;
  // 65 of 100 hit points fill 0.65 of the bar; anything above the maximum still shows as full.
  HealthTextUI->fillAmount = std::clamp(player->hitPoints() / player->maxHitPoints(), 0.0f, 1.0f);
}
