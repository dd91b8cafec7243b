#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "scenes/mission_build.h"

namespace scenes {

// Builds level `number` of the campaign into the mission scene, switched off until the controller switches
// it on: its root "totalLevels[N]" carries the level model and the level's waypoint graph, and holds the
// scenery, the start marker, the player, the enemies (off until the briefing closes), the props, the item
// after the last kill and the timer. Returns the root.
engine::GameObject& BuildMissionLevel(MissionBuild& b, int number);

}  // namespace scenes
