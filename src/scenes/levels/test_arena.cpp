#include "scenes/levels/test_arena.h"

#include <cmath>

#include "scenes/level_builder.h"

namespace scenes {
namespace {

using render::Material;

constexpr ui::Color kConcrete{0.72f, 0.71f, 0.68f, 1.0f};
constexpr ui::Color kCrateWood{0.62f, 0.45f, 0.25f, 1.0f};

void AddYard(LevelTable& t) {
  t.groundSize = {80, 80};
  // Outer walls of a 40 x 40 m yard.
  t.blocks.push_back({"WallNorth", {0, 2, 20}, {40, 4, 0.6f}, {}, Material::Wall, kConcrete});
  t.blocks.push_back({"WallSouth", {0, 2, -20}, {40, 4, 0.6f}, {}, Material::Wall, kConcrete});
  t.blocks.push_back({"WallEast", {20, 2, 0}, {0.6f, 4, 40}, {}, Material::Wall, kConcrete});
  t.blocks.push_back({"WallWest", {-20, 2, 0}, {0.6f, 4, 40}, {}, Material::Wall, kConcrete});
  // Cover in the middle: the player starts south of it, the soldiers stand north.
  t.blocks.push_back({"CoverWall", {0, 1.5f, 0}, {10, 3, 0.6f}, {}, Material::Wall, kConcrete});
  t.blocks.push_back({"Step", {-12, 0.15f, -8}, {3, 0.3f, 3}, {}, Material::Wall, kConcrete});
  t.blocks.push_back({"Ramp", {12, 0.9f, -8}, {3, 0.2f, 6}, {-17, 0, 0}, Material::Wall, kConcrete});
  t.blocks.push_back({"Crate1", {-6, 0.6f, 8}, {1.2f, 1.2f, 1.2f}, {}, Material::Crate, kCrateWood});
  t.blocks.push_back({"Crate2", {7, 0.6f, 10}, {1.2f, 1.2f, 1.2f}, {0, 25, 0}, Material::Crate, kCrateWood});
  // A ring of waypoints around the cover wall, and the corners of the yard.
  t.waypoints = {{0, 0, -5}, {-8, 0, -3}, {-8, 0, 3}, {0, 0, 5}, {8, 0, 3}, {8, 0, -3},
                 {-15, 0, -15}, {-15, 0, 15}, {15, 0, 15}, {15, 0, -15}};
  t.paths = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {1, 6}, {2, 7}, {4, 8}, {5, 9}, {6, 7}, {7, 8},
             {8, 9}, {9, 6}};
  t.playerStart = {0, 0, -12};
  t.playerYaw = 0;
  t.ownedSlots = {1, 2, 3, 5};
  t.startSlot = 5;
  t.grenades = 3;
}

}  // namespace

LevelTable TestArena() {
  LevelTable t;
  t.name = "Arena";
  AddYard(t);
  t.enemies = {{{-4, 0, 8}, 180, {}}, {{5, 0, 6}, 200, {}}, {{0, 0, 14}, 180, {3, 4, 8, 7, 2}}};
  return t;
}

LevelTable CrowdedArena(int count) {
  LevelTable t;
  t.name = "CrowdedArena";
  AddYard(t);
  // Rows north of the cover wall, one metre and a half apart.
  for (int i = 0; i < count; ++i) {
    const float x = -15.0f + 1.5f * static_cast<float>(i % 20);
    const float z = 3.0f + 1.5f * static_cast<float>(i / 20);
    t.enemies.push_back({{x, 0, std::fmin(z, 18.0f)}, 180, {}});
  }
  return t;
}

void BuildArenaScene(engine::Engine& engine) {
  BuildLevel(engine, TestArena());
}

}  // namespace scenes
