#include "level/level_handler.h"

#include "level/prop_counter.h"
#include "mission/gameplay_script_handler.h"
#include "platform/ui/shown.h"

void LevelHandler::PropCollected() {
  ++CollectedProps;
  // Whole sets only: the bar fills when every prop is in (and stays empty for a level without props).
  const int fill = TotalPropsToBeCollected > 0 ? CollectedProps / TotalPropsToBeCollected : 0;
  if (auto* controller = Gameplay_Script_Handler::gsh.get()) {
    SetCounterFill(controller->PickupCounter, static_cast<float>(fill));
    PlayCounterAnimation(controller->PickupCounter);
  }
}

void LevelHandler::AllPropsCollected() {
  if (!levelCompleteAfterPropsCollection) ui::SetShown(SpawnNext, true);
}
