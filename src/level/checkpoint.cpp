/*
 * Passes a collider tagged Player on as CheckpointActivated, logging each such entry even without
 * listeners.
 */
#include "level/checkpoint.h"

#include "platform/engine/collider.h"
#include "platform/engine/engine.h"

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  engine().log().Write("Activate");
  if (CheckpointActivated.hasListeners()) CheckpointActivated.Raise();
}
