/*
 * Polls the player's ammunition from a routine started on each enable and writes it into the text
 * found on waking.
 */
#include "mission/gernade_count_handler.h"

#include <string>

#include "platform/engine/game_object.h"

void GernadeCountHandler::Awake() {
  textComponent = GetComponent<ui::Text>();
}

void GernadeCountHandler::OnEnable() {
  StartCoroutine(UpdateAmmo());
}

int GernadeCountHandler::Count() const {
  if (!Ref) return -1;
  if (slot == shooter::kGrenadeSlot) return Ref->grenades();
  const shooter::Weapon* weapon = Ref->weapon(slot);
  return weapon ? weapon->spare : -1;
}

engine::Routine GernadeCountHandler::UpdateAmmo() {
  for (;;) {
    co_await engine::WaitForSeconds(kUpdateSeconds);
    // A count of -1, from a missing manager or weapon, leaves the last number standing.
    if (const int count = Count(); textComponent && count >= 0) textComponent->text = std::to_string(count);
  }
}
