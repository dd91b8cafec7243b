/*
 * Turns three events, the trigger entry, the ground collision and the skip button, into one call
 * to OnReachedGround. Only the trigger path looks at type first.
 */
#include "level/destination_triggered.h"

#include "level/level_model.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"

namespace {
constexpr const char* kDescendingBody = "Heli";
}

void DestinationTriggered::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() == kDescendingBody) Triggered();
}

void DestinationTriggered::Triggered() {
  if (type != TriggerType::OnGroundReached) return;
  if (LevelModel* level = Level()) level->OnReachedGround();
}

void DestinationTriggered::skipLanding() {
  if (LevelModel* level = Level()) level->OnReachedGround();
}

LevelModel* DestinationTriggered::Level() const {
  // The search starts at this object and climbs parent by parent, so the nearest LevelModel wins;
  // with none up to the root the callers do nothing.
  for (engine::GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* level = o->GetComponent<LevelModel>()) return level;
  return nullptr;
}

void handleTerrain::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->tag() == kDescendingBody && landingtrigger)
    landingtrigger->skipLanding();
}
