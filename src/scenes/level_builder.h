#pragma once

#include <memory>
#include <string>

#include "platform/engine/blueprint.h"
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

// The pieces, for scenes that assemble levels of their own (the mission scenes):
// the level's waypoint graph;
std::shared_ptr<const shooter::WaypointGraph> GraphOf(const LevelTable& table);
// the ground and the blocks under one object;
engine::Blueprint GeometryBlueprint(const LevelTable& table, std::string name);
// the player at its start with the level's weapons, the player's own controls and field of view;
engine::Blueprint ArmedPlayerBlueprint(engine::Engine& engine, const LevelTable& table);
// the enemies "Enemy[i]" under "Enemies", walking the level's graph.
engine::Blueprint EnemiesBlueprint(const LevelTable& table,
                                   std::shared_ptr<const shooter::WaypointGraph> graph);

}  // namespace scenes
