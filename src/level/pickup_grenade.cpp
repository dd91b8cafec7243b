/*
 * Hands the player grenades on the first touch, then shows the throw button and hides the pickup
 * with its marker. taken_ is set before anything is given, so a second touch adds nothing.
 */
#include "level/pickup_grenade.h"

#include "mission/gameplay_script_handler.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/shooter/weapon_manager.h"
#include "platform/ui/shown.h"

void PickupGrenade::OnTriggerEnter(engine::Collider& other) {
  const std::string& tag = other.gameObject().tag();
  engine().log().Write("Entered " + tag);
  if (taken_ || tag != "Player") return;
  taken_ = true;
  engine().log().Write("Entered INNEr " + tag);
  auto* controller = Gameplay_Script_Handler::gsh.get();
  // One null test covers both a missing controller and a missing weapon manager.
  if (shooter::WeaponManager* weapons = controller ? controller->currentWeapons() : nullptr) {
    weapons->SetOwned(shooter::kGrenadeSlot, true);
    weapons->AddAmmo(shooter::kGrenadeSlot, grenades);
  }
  ui::SetShown(granadeButton, true);
  if (auto* marker = GetComponent<shooter::MinimapMarker>()) marker->Hide();
  gameObject().SetActive(false);
}
