#include "level/ai_alert.h"

#include "mission/gameplay_script_handler.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/shooter/enemy_controller.h"
#include "platform/ui/shown.h"

void AIAlert::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() != "Player") return;
  AlertEnemies();
}

void AIAlert::AlertEnemies() {
  // Once: two of the player's shapes may enter in the same step, and the zone goes only at the frame's end.
  if (alerted_) return;
  alerted_ = true;
  for (const auto& enemy : enemiesToWake)
    if (enemy) enemy->gameObject().SetActive(true);
  for (const auto& object : ObjectsToEnable) ui::SetShown(object, true);
  if (!isPlayerFixed) {
    engine().Destroy(gameObject());
    return;
  }
  if (Gameplay_Script_Handler::gsh) ui::SetShown(Gameplay_Script_Handler::gsh->joystick, false);
  StartCoroutine(DelayedTutorialOff());
}

engine::Routine AIAlert::DelayedTutorialOff() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (Gameplay_Script_Handler::gsh) ui::SetShown(Gameplay_Script_Handler::gsh->trackpad, true);
  engine().Destroy(gameObject());
}
