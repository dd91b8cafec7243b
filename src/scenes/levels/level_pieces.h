#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/mesh_renderer.h"
#include "platform/ui/color.h"
#include "scenes/level_table.h"

// The pieces the campaign levels are built from: yard walls, buildings with doorways, crates, sandbag rows,
// and the waypoint edges between a level's nodes. Positions on the ground are (x, z); every piece stands on
// the ground at y = 0.
namespace scenes::pieces {

// How a piece is drawn.
struct Look {
  render::Material material = render::Material::Wall;
  ui::Color color{0.75f, 0.74f, 0.70f, 1.0f};
};

// The normal campaign's military colours.
inline constexpr Look kConcrete{render::Material::Wall, {0.72f, 0.71f, 0.68f, 1.0f}};
inline constexpr Look kBrick{render::Material::Wall, {0.62f, 0.36f, 0.28f, 1.0f}};
inline constexpr Look kSandbag{render::Material::Plain, {0.70f, 0.62f, 0.44f, 1.0f}};
inline constexpr Look kCrate{render::Material::Crate, {0.62f, 0.45f, 0.25f, 1.0f}};
inline constexpr Look kContainer{render::Material::Metal, {0.30f, 0.42f, 0.34f, 1.0f}};
inline constexpr Look kSteel{render::Material::Metal, {0.50f, 0.53f, 0.56f, 1.0f}};
inline constexpr Look kFence{render::Material::Metal, {0.40f, 0.42f, 0.40f, 1.0f}};
inline constexpr Look kTimber{render::Material::Wall, {0.52f, 0.38f, 0.24f, 1.0f}};
inline constexpr Look kHay{render::Material::Plain, {0.84f, 0.74f, 0.40f, 1.0f}};
inline constexpr Look kTarget{render::Material::Target, {0.92f, 0.90f, 0.86f, 1.0f}};
inline constexpr Look kRoof{render::Material::Wall, {0.36f, 0.34f, 0.32f, 1.0f}};

// The Halloween campaign's night colours: dark stone, purple and pumpkin orange.
inline constexpr Look kNightStone{render::Material::Wall, {0.26f, 0.22f, 0.30f, 1.0f}};
inline constexpr Look kGrave{render::Material::Wall, {0.40f, 0.36f, 0.46f, 1.0f}};
inline constexpr Look kIronFence{render::Material::Metal, {0.12f, 0.10f, 0.14f, 1.0f}};
inline constexpr Look kPumpkin{render::Material::Plain, {0.92f, 0.46f, 0.08f, 1.0f}};
inline constexpr Look kDeadWood{render::Material::Wall, {0.24f, 0.17f, 0.12f, 1.0f}};
inline constexpr Look kPurpleWall{render::Material::Wall, {0.34f, 0.20f, 0.42f, 1.0f}};
inline constexpr Look kNightCrate{render::Material::Crate, {0.36f, 0.24f, 0.16f, 1.0f}};
inline constexpr Look kNightRoof{render::Material::Wall, {0.16f, 0.12f, 0.20f, 1.0f}};

// A point on the ground.
constexpr glm::vec3 OnGround(float x, float z) {
  return {x, 0.0f, z};
}

// A straight wall standing on the ground from `from` to `to`.
void AddWall(LevelTable& t, const std::string& name, glm::vec2 from, glm::vec2 to, float height,
             float thickness, const Look& look);

// The four walls (or fences) around the rectangle from `min` to `max`, and a ground that covers it.
void AddYard(LevelTable& t, glm::vec2 min, glm::vec2 max, float height, const Look& look);

// A block resting on the ground, centred on `at`, turned `yaw` degrees (a crate, a container, a gravestone).
void AddBox(LevelTable& t, const std::string& name, glm::vec2 at, glm::vec3 size, const Look& look,
            float yaw = 0.0f);

// A low row of sandbags (0.9 m, chest-high cover) from `from` to `to`.
void AddSandbags(LevelTable& t, const std::string& name, glm::vec2 from, glm::vec2 to,
                 const Look& look = kSandbag);

// A row of `count` gravestones along x at `z`, from `fromX` every `step` metres, each a little askew.
void AddGraveRow(LevelTable& t, const std::string& name, float fromX, float z, float step, int count);

// A side of a rectangular building, as a compass direction from its centre.
enum class Side { North, South, East, West };

// A gap in a building's wall: on `side`, `offset` metres along it from the middle (east or north positive).
struct Doorway {
  Side side = Side::South;
  float offset = 0.0f;
  float width = 1.8f;
};

// A building of `size` (x by z) centred on `centre`: four walls with the doorways cut out, and a roof when
// `roofLook` is given. The walls are 0.4 m thick.
void AddBuilding(LevelTable& t, const std::string& name, glm::vec2 centre, glm::vec2 size, float height,
                 const std::vector<Doorway>& doors, const Look& wallLook, const Look* roofLook = nullptr);

// An enemy standing guard on waypoint `node`, facing `yaw`.
void AddGuard(LevelTable& t, int node, float yaw);
// An enemy walking the loop of `nodes`, starting on the first and facing the second.
void AddPatrol(LevelTable& t, std::vector<int> nodes);

// Where an item (a prop, the bone) floats, at knee height over waypoint `node`, so that a walker on the
// graph passes through it.
glm::vec3 ItemOver(const LevelTable& t, int node);

// Waypoints every `step` metres over the rectangle from `min` to `max` (open ground), leaving out those
// within `clearance` of a block.
void AddWaypointGrid(LevelTable& t, glm::vec2 min, glm::vec2 max, float step, float clearance = 1.0f);

// Joins every two waypoints no more than `maxLength` apart whose straight walk is clear of the level's
// blocks (keeping `clearance` metres from them), so that the level's author places the nodes and the walkable
// edges follow.
void ConnectWaypoints(LevelTable& t, float maxLength, float clearance = 0.6f);

// A straight walk on the ground from `a` to `b` keeps `clearance` metres from every block that stands in a
// walker's way (anything higher than a step and lower than a head).
bool ClearOfBlocks(const LevelTable& t, glm::vec3 a, glm::vec3 b, float clearance);

}  // namespace scenes::pieces
