/*
 * Sorts the player's touch by this object's tag into one of three handlers, each of which applies
 * its effect and ends in Finish, which hides the pickup. taken_ is set only when a handler
 * accepts, so a refused health pickup can be tried again. The level 1 progress count is kept on
 * the shared controller, not here, and so adds up across separate pickups.
 */
#include "level/pickup_script.h"

#include <algorithm>

#include "level/level_model.h"
#include "level/prop_counter.h"
#include "mission/gameplay_script_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/ui/shown.h"

namespace {

constexpr float kHealthGain = 20.0f;
constexpr float kEnergyDrinkGain = 5.0f;
constexpr float kLevelOneHealthGoal = 80.0f;
// An int, so that the division by it drops the remainder: 1 / 2 gives 0 and 2 / 2 gives 1.
constexpr int kHealthPickupsToFill = 2;
constexpr double kNoticeSeconds = 3.0;

shooter::FirstPersonPlayer* CurrentPlayer() {
  auto* controller = Gameplay_Script_Handler::gsh.get();
  return controller ? controller->currentPlayer() : nullptr;
}

bool OnLevelOne() {
  return Gameplay_Script_Handler::gsh && Gameplay_Script_Handler::gsh->selectedLevel_Prefs == 1;
}

void HideMarker(engine::Component& self) {
  if (auto* marker = self.GetComponent<shooter::MinimapMarker>()) marker->Hide();
}

}  // namespace

void PickupScript::OnTriggerEnter(engine::Collider& other) {
  if (taken_ || other.gameObject().tag() != "Player" || !Gameplay_Script_Handler::gsh) return;
  const std::string& kind = gameObject().tag();
  if (kind == "Health")
    TakeHealth();
  else if (kind == "gun")
    TakeGun();
  else if (kind == "EnergyDrink")
    TakeEnergyDrink();
}

void PickupScript::TakeHealth() {
  shooter::FirstPersonPlayer* player = CurrentPlayer();
  if (!player) return;
  // With a maximum of 100, a player at 81 is refused, while one at exactly 80 is accepted and has
  // room for the whole 20.
  if (player->hitPoints() > player->maxHitPoints() - kHealthGain) {
    // Nearly full: the pickup stays for later, and the notice says why.
    if (notice_) StopCoroutine(notice_);
    // Replacing the earlier routine starts the 3 seconds afresh; left running, it would hide the
    // box too early for this notice.
    notice_ = StartCoroutine(HealthText());
    return;
  }
  taken_ = true;
  HideMarker(*this);
  player->Heal(kHealthGain);
  // Called after the healing, because the bar is drawn from the player's current hit points.
  ShowHealthBar();
  if (SoundManager)
    if (auto* source = SoundManager->GetComponent<engine::AudioSource>()) source->Play();
  if (OnLevelOne()) {
    auto& controller = *Gameplay_Script_Handler::gsh;
    ++controller.Level1CollectionProps;
    // Whole pickups only: the counter is empty after one and full from the second.
    SetCounterFill(controller.PickupCounter,
                   static_cast<float>(controller.Level1CollectionProps / kHealthPickupsToFill));
  }
  Finish();
}

void PickupScript::TakeGun() {
  taken_ = true;
  HideMarker(*this);
  if (SoundManager)
    if (auto* source = SoundManager->GetComponent<engine::AudioSource>()) source->Play();
  if (OnLevelOne()) engine().log().Write("Have Weapon");
  Finish();
}

void PickupScript::TakeEnergyDrink() {
  shooter::FirstPersonPlayer* player = CurrentPlayer();
  if (!player) return;
  taken_ = true;
  HideMarker(*this);
  player->AddHitPoints(kEnergyDrinkGain);
  ShowHealthBar();
  if (SoundManager)
    if (auto* source = SoundManager->GetComponent<engine::AudioSource>()) source->Play();
  // The goal is tested after the drink's points are added: a player at 76 reaches 81 and completes
  // the level, one at 74 stops at 79 and does not.
  if (OnLevelOne()) CheckHealthNpOtion();
  Finish();
}

void PickupScript::CheckHealthNpOtion() {
  shooter::FirstPersonPlayer* player = CurrentPlayer();
  auto* controller = Gameplay_Script_Handler::gsh.get();
  if (!player || !controller || player->hitPoints() < kLevelOneHealthGoal) return;
  // The drink itself adds nothing to Level1CollectionProps, so this redraws the fill earned by the
  // health pickups.
  SetCounterFill(controller->PickupCounter,
                 static_cast<float>(controller->Level1CollectionProps / kHealthPickupsToFill));
  controller->AllEnemiesKilled();
}

// The wording is set before the box is shown, so old text does not appear first. An empty
// WarningTexts gives a blank notice.
engine::Routine PickupScript::HealthText() {
  if (WarningTextBox) {
    if (auto* text = WarningTextBox->GetComponentInChildren<ui::Text>(true))
      text->text = WarningTexts.empty() ? std::string() : WarningTexts.front();
  }
  ui::SetShown(WarningTextBox, true);
  co_await engine::WaitForSeconds(kNoticeSeconds);
  ui::SetShown(WarningTextBox, false);
}

void PickupScript::ShowHealthBar() {
  shooter::FirstPersonPlayer* player = CurrentPlayer();
  if (!HealthTextUI || !player) return;
  const float max = player->maxHitPoints();
  // Energy drinks can lift hit points over the maximum, so 105 of 100 is cut to a full bar; a
  // maximum of zero gives an empty bar instead of a division by zero.
  HealthTextUI->fillAmount = max > 0.0f ? std::clamp(player->hitPoints() / max, 0.0f, 1.0f) : 0.0f;
}

void PickupScript::Finish() {
  // The notice of an earlier refusal finishes on its own object, not on the hidden pickup.
  if (notice_ && engine().routines().IsRunning(notice_)) {
    // A stopped routine does not reach its own hiding step, so the box has to be hidden here.
    StopCoroutine(notice_);
    ui::SetShown(WarningTextBox, false);
  }
  gameObject().SetActive(false);
}
