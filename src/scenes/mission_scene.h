#pragma once

#include <vector>

#include "scenes/mission_level_table.h"

namespace engine {
class Engine;
}

// The mission scenes: "GamePlay" (the normal campaign, build index 2) and "GamePlay Halloween" (index 3).
// Each holds the mission controller, the interface of a mission and every level of its campaign, switched
// off until the controller switches the chosen one on.
void BuildGamePlayScene(engine::Engine& engine);
void BuildGamePlayHalloweenScene(engine::Engine& engine);

// A mission scene of either campaign built from other level tables (entry 0 empty): tests and tools.
void BuildMissionSceneFrom(engine::Engine& engine, bool halloween,
                           const std::vector<scenes::MissionLevelTable>& levels);
