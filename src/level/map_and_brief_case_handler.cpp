#include "level/map_and_brief_case_handler.h"

#include "level/level_model.h"
#include "mission/gameplay_script_handler.h"
#include "platform/engine/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/ui/shown.h"

void MapAndBriefCaseHandler::OnTriggerEnter(engine::Collider& other) {
  // Only the player takes an objective, in both campaigns (an enemy walking over the bone does not).
  if (taken_ || other.gameObject().tag() != "Player") return;
  auto* controller = Gameplay_Script_Handler::gsh.get();
  if (!controller) return;
  taken_ = true;
  const std::string& kind = gameObject().name();
  if (kind == "case") ui::SetShown(ArrowBrief, false);
  if (kind == "map" || kind == "BoneCollector") ui::SetShown(ArrowMap, false);
  if (auto* marker = GetComponent<shooter::MinimapMarker>()) {
    marker->SwitchOff();
    marker->Hide();
  }
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  if (auto* look = GetComponent<render::MeshRenderer>()) look->SetEnabled(false);
  if (controller->HalloweenMode &&
      static_cast<std::size_t>(controller->selectedLevel_Prefs) + 1 == controller->totalLevels.size())
    if (auto* level = dynamic_cast<LevelModel*>(controller->currentLevel()))
      ui::SetShown(level->CutsceneSkeleton, true);
  // The skeleton scene of the last level plays out while the complete dialog comes up.
  controller->AllEnemiesKilled();
}
