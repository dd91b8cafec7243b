/*
 * Turns the player's touch on a prop into one more on the mission controller's count, then updates
 * the sound, the counter and the minimap marker before the prop switches itself off.
 */
#include "level/level2_props.h"

#include "level/prop_counter.h"
#include "mission/gameplay_script_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/collider.h"
#include "platform/shooter/minimap_marker.h"

namespace {
// The divisor of the integer division below: 7 / 8 gives 0 and 8 / 8 gives 1.
constexpr int kPropsOnTheLevel = 8;
}

void Level2Props::OnTriggerEnter(engine::Collider& other) {
  if (collected_ || other.gameObject().tag() != "Player") return;
  auto* controller = Gameplay_Script_Handler::gsh.get();
  // Leaves before collected_ is set, so a touch without a controller does not use up the prop.
  if (!controller) return;
  collected_ = true;
  ++controller->Level2CollectionProps;
  controller->TotalCountCheck();
  if (SoundManager)
    if (auto* source = SoundManager->GetComponent<engine::AudioSource>()) source->Play();
  PlayCounterAnimation(controller->PickupCounter);
  if (auto* marker = GetComponent<shooter::MinimapMarker>()) {
    marker->SwitchOff();
    marker->Hide();
  }
  // Whole props only: the bar is empty until the last one is in.
  SetCounterFill(controller->PickupCounter,
                 static_cast<float>(controller->Level2CollectionProps / kPropsOnTheLevel));
  gameObject().SetActive(false);
}
