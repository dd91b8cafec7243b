#pragma once

#include <vector>

#include "mission/gameplay_script_handler.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/rect_transform.h"
#include "scenes/mission_build.h"
#include "scenes/mission_level_table.h"

namespace level_testing {

// What a level part's builder builds over in a test: a physics world, a canvas and a mission controller
// that stays switched off (its start sequence does not run).
inline MissionBuild BuildStand(engine::Engine& engine, const std::vector<scenes::MissionLevelTable>& levels) {
  engine.CreateObject("PhysicsWorld").AddComponent<physics::PhysicsWorld>();
  auto& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<ui::RectTransform>().Stretch();
  auto& mission = engine.CreateObject("Mission");
  mission.SetActive(false);
  auto& controller = mission.AddComponent<Gameplay_Script_Handler>();
  return MissionBuild{engine, canvas, controller, levels, false};
}

}  // namespace level_testing
