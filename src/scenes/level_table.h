#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/mesh_renderer.h"
#include "platform/ui/color.h"

// A level as data: its ground and solid geometry, where the player starts with what, the enemies and the
// waypoint graph they (and the bot) walk. A designer changes a level here without reading game code.
namespace scenes {

// A solid, static block of the level: walls, crates, ramps (tilted with `euler`).
struct Block {
  std::string name;
  glm::vec3 centre{0.0f};
  glm::vec3 size{1.0f};
  glm::vec3 euler{0.0f};  // degrees
  render::Material material = render::Material::Wall;
  ui::Color color{0.75f, 0.74f, 0.70f, 1.0f};
};

struct EnemyPlacement {
  glm::vec3 feet{0.0f};
  float yaw = 0.0f;
  std::vector<int> patrol{};  // waypoint nodes walked in a loop; empty: stands guard
};

struct LevelTable {
  std::string name;
  glm::vec2 groundSize{120.0f, 120.0f};              // the ground plane's extents (it collides everywhere)
  ui::Color groundColor{0.42f, 0.50f, 0.30f, 1.0f};  // grass unless the level says otherwise
  std::vector<Block> blocks{};
  glm::vec3 playerStart{0.0f};
  float playerYaw = 0.0f;
  std::vector<int> ownedSlots{1, 2};  // weapons the player has
  int startSlot = 2;
  int grenades = 2;
  std::vector<EnemyPlacement> enemies{};
  // Where enemies and the bot may walk: nodes and the straight walkable edges between them.
  std::vector<glm::vec3> waypoints{};
  std::vector<std::pair<int, int>> paths{};
};

}  // namespace scenes
