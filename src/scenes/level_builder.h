#pragma once

#include <memory>

#include "platform/engine/engine.h"
#include "platform/shooter/waypoint_graph.h"
#include "scenes/level_table.h"

namespace scenes {

// Builds a level table into the current scene: the scene's physics world, the ground and solid blocks, the
// player with its weapons, and the enemies with the level's waypoint graph. Call it from a scene builder.
void BuildLevel(engine::Engine& engine, const LevelTable& table);

// The ground and the blocks alone, with the physics world and the level's waypoint graph (returned; also on
// the "Level" object for whoever walks the level), for scenes that place their own actors.
std::shared_ptr<const shooter::WaypointGraph> BuildGeometry(engine::Engine& engine, const LevelTable& table);

}  // namespace scenes
