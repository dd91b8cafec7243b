/*
 * Sets up a level's player, weapons and character, then follows its enemies until the objective is
 * met. Awake hands out the owned weapons before Start picks the one in hand, because Start selects
 * only a slot that is already owned. Deaths reach EnemiesKilled through the listeners of
 * CountDeathsOf; when no enemy remains, it opens the pickup in Halloween mode or otherwise tells
 * the mission controller. The end of a landing is a separate path through OnReachedGround.
 */
#include "level/level_model.h"

#include <algorithm>
#include <string>

#include "level/cutscene_heli.h"
#include "loadout/health_factor.h"
#include "mission/gameplay_script_handler.h"
#include "platform/engine/engine.h"
#include "platform/shooter/enemy_health.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/weapon_manager.h"
#include "platform/store/profile_store.h"
#include "platform/ui/shown.h"
#include "profile/my_game_constants.h"

namespace {

constexpr double kTaskDialogDelaySeconds = 1.0;
constexpr float kLandingFadeSeconds = 1.5f;
// The weapon list's highest slot: the grenade.
constexpr int kMaxWeaponSlot = shooter::kGrenadeSlot;

using ui::SetShown;

bool HalloweenCampaign() {
  return Gameplay_Script_Handler::gsh && Gameplay_Script_Handler::gsh->HalloweenMode;
}

}  // namespace

std::string_view LevelModel::NameOf(Weapons weapon) {
  switch (weapon) {
    case Weapons::Knife:
      return "Knife";
    case Weapons::M1911:
      return "M1911";
    case Weapons::Shotgun:
      return "Shotgun";
    case Weapons::MP5:
      return "MP5";
    case Weapons::AK47:
      return "AK47";
    case Weapons::M4:
      return "M4";
    case Weapons::Sniper:
      return "Sniper";
  }
  return "?";
}

shooter::WeaponManager* LevelModel::levelWeapons() const {
  return player ? player->GetComponent<shooter::WeaponManager>() : nullptr;
}

void LevelModel::Awake() {
  if (player) {
    if (playerPos) {
      player->Teleport(playerPos->transform().position());
      player->transform().SetRotation(playerPos->transform().rotation());
    }
    player->SetMaxHitPoints(initialHealth);
    player->Heal(initialHealth);
    // The supplies store's double health, on top of the level's health.
    int hp = static_cast<int>(player->hitPoints());
    int max = static_cast<int>(player->maxHitPoints());
    const int before = max;
    // Only the ratio of the new maximum to the old one is passed on to the player: 100 raised to
    // 200 gives a factor of 2. An old maximum of 0 is left out, as it cannot be divided by.
    ApplyHealthFactor(hp, max);
    if (before > 0 && max != before)
      player->ApplyHealthFactor(static_cast<float>(max) / static_cast<float>(before));
  }
  SetShown(Environment, true);

  if (shooter::WeaponManager* weapons = levelWeapons()) {
    auto& profile = engine().profile();
    // This loop only adds: a slot whose stored value is not 1 keeps whatever state it had, and a
    // slot without a weapon is passed over.
    for (int slot = 0; slot <= kMaxWeaponSlot; ++slot)
      if (profile.GetInt(MyGameConstants::WeaponKey(slot), 0) == 1 && weapons->weapon(slot))
        weapons->SetOwned(slot, true);
    if (isSniperlevel && weapons->weapon(SniperIndex)) weapons->SetOwned(SniperIndex, true);
    if (haveMachiingun && weapons->weapon(MGIndex)) weapons->SetOwned(MGIndex, true);
  }

  // All characters are hidden first, so that just the chosen one shows, whatever was switched on
  // before.
  for (const ObjectRef& character : charachters) SetShown(character, false);
  int chosen = engine().profile().GetInt(
      HalloweenCampaign() ? MyGameConstants::characterPrefsHalloween : MyGameConstants::characterPrefs, 0);
  // Checks the stored number before it indexes the list: with three characters, 0 to 2 pass, while
  // 3 or -1 fall back to 0. An empty list also comes through here, but without a log line.
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= charachters.size()) {
    if (!charachters.empty())
      engine().log().Write("LevelModel: there is no character " + std::to_string(chosen) +
                           "; showing character 0");
    chosen = 0;
  }
  if (!charachters.empty()) SetShown(charachters[static_cast<std::size_t>(chosen)], true);
  SetShown(MainFPS, true);
}

void LevelModel::Start() {
  RemainingNoEnemies = TotalNoEnemies;
  // The weapon equipped in the menu is the one in hand, unless the level hands out its own.
  if (shooter::WeaponManager* weapons = levelWeapons()) {
    // The stored number counts from 0 and its slots from 2, so 0 means slot 2 and 3 means slot 5.
    // If that slot is not owned, the selection stays as it is.
    const int equipped = engine().profile().GetInt(MyGameConstants::equippedWeapon, 0) + 2;
    if (weapons->owned(equipped)) weapons->Select(equipped);
  }
  // Must follow the selection above, since the later Select decides which weapon is in hand.
  ActiveGunsNow();
  UpdateTargets();
}

void LevelModel::ActiveGunsNow() {
  shooter::WeaponManager* weapons = levelWeapons();
  if (!weapons || ActiveGuns.empty()) return;
  for (int slot : ActiveGuns) {
    if (!weapons->weapon(slot)) {
      engine().log().Write("LevelModel: the weapon list has no slot " + std::to_string(slot));
      continue;
    }
    weapons->SetOwned(slot, true);
  }
  // The order of the list matters: with 2 and then 5, both are handed out and 5 is selected.
  weapons->Select(ActiveGuns.back());
}

void LevelModel::UpdateTargets() {
  if (Gameplay_Script_Handler::gsh)
    Gameplay_Script_Handler::gsh->UpdateTotalKills(TotalNoEnemies, RemainingNoEnemies);
}

void LevelModel::CountDeathsOf(shooter::EnemyHealth& enemy) {
  // The listener holds a reference it can test rather than a bare this, because an enemy may die
  // after the level is gone.
  enemy.AddDeathListener([self = engine::Ref<LevelModel>(this)](shooter::EnemyHealth&) {
    if (self) self->EnemiesKilled();
  });
}

void LevelModel::SetTaskText(const char* text) {
  auto* controller = Gameplay_Script_Handler::gsh.get();
  if (!controller || !controller->LevelTaskDialogue) return;
  const auto texts = controller->LevelTaskDialogue->GetComponentsInChildren<ui::Text>(true);
  if (!texts.empty()) texts.front()->text = text;
}

void LevelModel::EnemiesKilled() {
  // The count stops at -1 however many deaths follow: from 1 it goes to 0, then -1, and stays
  // there.
  RemainingNoEnemies = std::max(RemainingNoEnemies - 1, -1);
  // Reported before the branches below, so the controller has the new number by the time it hears
  // that all enemies are dead.
  UpdateTargets();
  auto* controller = Gameplay_Script_Handler::gsh.get();
  if (RemainingNoEnemies == 1 && controller && controller->selectedLevel_Prefs == 1)
    SetTaskText("Now kill this Enemy");
  if (RemainingNoEnemies > 0) return;
  if (HalloweenCampaign()) {
    SetTaskText("Now collect the specific bone");
    SetShown(PickupItemAfterKillingEnemies, true);
    StartCoroutine(LevelTaskDelay());
  } else if (controller) {
    controller->AllEnemiesKilled();
  }
}

engine::Routine LevelModel::LevelTaskDelay() {
  // EnemiesKilled has already written the new task text, so the dialog opens with it once the
  // delay is over.
  co_await engine::WaitForSeconds(kTaskDialogDelaySeconds);
  if (Gameplay_Script_Handler::gsh) SetShown(Gameplay_Script_Handler::gsh->LevelTaskDialogue, true);
}

void LevelModel::cutSceneInitilized() {
  SetShown(cutSceneObj, true);
}

void LevelModel::OnReachedGround() {
  // The zone, the ground and the skip button may each end the landing: the first one does, once.
  if (reached_ground_) return;
  reached_ground_ = true;
  if (cutSceneObj)
    if (auto* drop = cutSceneObj->GetComponent<CuTsceneHeli>()) SetShown(drop->SkipLandingButton, false);
  SetShown(LandSceneObj, false);
  if (player) {
    // The screen comes up out of black over a second and a half.
    player->FadeTo(1.0f, 0.0f);
    // Starts from the full black that the call above sets in zero seconds; without that call there
    // would be nothing to fade from.
    player->FadeTo(0.0f, kLandingFadeSeconds);
  }
  if (Gameplay_Script_Handler::gsh) Gameplay_Script_Handler::gsh->showPrimaryObjectives();
}

void LevelModel::GunSelection() {
  shooter::WeaponManager* weapons = levelWeapons();
  // Falls from the preferred weapon down the list to the first one owned, ending at the knife.
  for (;;) {
    engine().log().Write("gunSlection" + std::string(NameOf(FirstWeapon)));
    if (FirstWeapon == Weapons::Knife) {
      if (weapons) weapons->SetFirstWeaponSlot(1);
      return;
    }
    // Weapon values count from 0 and slots from 1: M4 has the value 5 and sits in slot 6.
    const int slot = static_cast<int>(FirstWeapon) + 1;
    if (weapons && weapons->owned(slot)) {
      weapons->SetFirstWeaponSlot(slot);
      return;
    }
    // The walk ends because the knife, value 0, returns above before the value could go below it.
    // The result stays in FirstWeapon, so a later call starts from the weapon found here and not
    // from the first preference. Without a weapon manager nothing counts as owned, and the walk
    // runs down to the knife without setting a slot.
    FirstWeapon = static_cast<Weapons>(static_cast<int>(FirstWeapon) - 1);
  }
}
