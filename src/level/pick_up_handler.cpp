/*
 * Reacts to the player's touch by picking a gun from the selected level, recording it in the
 * profile and marking its slot as owned. Every accepted touch then runs the same ending: the next
 * object appears, the sound plays, the minimap marker goes and the pickup hides itself.
 */
#include "level/pick_up_handler.h"

#include "level/level_handler.h"
#include "mission/gameplay_script_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/shooter/weapon_manager.h"
#include "platform/store/profile_store.h"
#include "platform/ui/shown.h"

namespace {

constexpr int kPistolSlot = 2;
constexpr int kShotgunSlot = 3;
constexpr int kAk47Slot = 5;

}  // namespace

void PickUpHandler::OnTriggerEnter(engine::Collider& other) {
  if (taken_ || gameObject().tag() != "gun" || other.gameObject().tag() != "Player") return;
  auto* controller = Gameplay_Script_Handler::gsh.get();
  if (!controller) return;
  // Set only once the controller is found, so a touch without one leaves the pickup available.
  taken_ = true;
  shooter::WeaponManager* weapons = controller->currentWeapons();
  auto& profile = engine().profile();
  switch (controller->selectedLevel_Prefs) {
    case 1:
      profile.SetInt("UseAbleGun2", 1);
      ui::SetShown(SpawnNextObject, true);
      if (weapons) {
        weapons->SetOwned(kPistolSlot, true);
        // Ownership is set first, so the new gun already counts as owned when the weapon changes.
        weapons->NextWeapon(1);
      }
      ui::SetShown(controller->CrossHair, true);
      controller->HandleCounter(0);
      break;
    case 2:
      profile.SetInt("UseAbleGun5", 1);
      ui::SetShown(SpawnNextObject, true);
      if (weapons) {
        weapons->SetOwned(kAk47Slot, true);
        weapons->NextWeapon(1);
      }
      break;
    case 3:
      profile.SetInt("UseAbleGun3", 1);
      if (weapons) weapons->SetOwned(kShotgunSlot, true);
      break;
    // Other levels grant no gun but still go through the ending below.
    default:
      break;
  }
  ui::SetShown(SpawnNextObject, true);
  if (SoundManager)
    if (auto* source = SoundManager->GetComponent<engine::AudioSource>()) source->Play();
  if (auto* marker = GetComponent<shooter::MinimapMarker>()) {
    marker->SwitchOff();
    marker->Hide();
  }
  gameObject().SetActive(false);
}
