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

// Parts of a level built over its root once the model, the player and the enemies are in place, each in its
// own file:
// the combat hooks: the enemies' hit zones and headshots, the player's bullet time and revive rule;
void BuildLevelCombat(MissionBuild& b, engine::GameObject& root, const MissionLevelTable& table);
// the items: pickups, crates, the practice range.
void BuildLevelItems(MissionBuild& b, engine::GameObject& root, const MissionLevelTable& table);
// the scripted events: alert zones, parachuters, the bomb scene, the briefcase or map;
void BuildLevelScripted(MissionBuild& b, engine::GameObject& root, const MissionLevelTable& table);
// the checkpoint route and its arrow;
void BuildLevelRoute(MissionBuild& b, engine::GameObject& root, const MissionLevelTable& table);
// the helicopter drop: the drop cutscene and the landing sequence's root, its zone, ground and skip button;
void BuildLevelDrop(MissionBuild& b, engine::GameObject& root, const MissionLevelTable& table);
// the last Halloween level's skeleton scene, which the bone shows;
void BuildLevelSkeletonScene(MissionBuild& b, engine::GameObject& root, const MissionLevelTable& table);
// inside the landing sequence's root `landing` (switched off until the cutscene ends): the flown body, its
// flight model, the steering controls and the camera that follows it.
void BuildLandingFlight(MissionBuild& b, engine::GameObject& landing, const DropSettings& drop);

}  // namespace scenes
