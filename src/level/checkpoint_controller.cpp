/*
 * Walks CheckpointsList by index: Start hides every checkpoint and shows the first, and each
 * activation leaves the current one and moves the index on. The route ends when the index runs
 * past the list or meets an empty entry.
 */
#include "level/checkpoint_controller.h"

#include "platform/engine/game_object.h"
#include "platform/ui/shown.h"

void CheckpointController::Start() {
  for (const engine::Ref<Checkpoint>& checkpoint : CheckpointsList) ui::SetShown(checkpoint, false);
  CheckpointId = 0;
  if (!CheckpointsList.empty() && CheckpointsList.front()) SetCurrentCheckpoint(*CheckpointsList.front());
}

void CheckpointController::OnDestroy() {
  if (CurrentCheckpoint) CurrentCheckpoint->CheckpointActivated.RemoveListener(listener_);
}

void CheckpointController::SetCurrentCheckpoint(Checkpoint& checkpoint) {
  // Must run before CurrentCheckpoint changes: listener_ is an id counted by the old checkpoint's
  // own event, so it would mean nothing, or another listener, on the new one.
  LeaveCurrent();
  CurrentCheckpoint = &checkpoint;
  engine::Ref<CheckpointController> self(this);
  listener_ = checkpoint.CheckpointActivated.AddListener([self] {
    if (self) self->CheckpointActivated();
  });
  if (Arrow) Arrow->Target = &checkpoint.gameObject();
  checkpoint.gameObject().SetActive(true);
}

void CheckpointController::CheckpointActivated() {
  ++CheckpointId;
  const bool more = CheckpointId >= 0 && static_cast<std::size_t>(CheckpointId) < CheckpointsList.size();
  if (more && CheckpointsList[static_cast<std::size_t>(CheckpointId)]) {
    SetCurrentCheckpoint(*CheckpointsList[static_cast<std::size_t>(CheckpointId)]);
    return;
  }
  LeaveCurrent();
  ui::SetShown(Arrow, false);
}

void CheckpointController::LeaveCurrent() {
  if (!CurrentCheckpoint) return;
  ui::SetShown(CurrentCheckpoint, false);
  CurrentCheckpoint->CheckpointActivated.RemoveListener(listener_);
}
