#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "scenes/level_table.h"

// A level of a campaign as data: its world (geometry, player start, enemies, waypoint graph), its briefing,
// the player's health and weapons, its objective and timer. The mission scene builds every level of its
// campaign from these tables; a designer changes a level here without reading game code.
namespace scenes {

// A countdown shown during the level; when it runs out the mission fails.
struct TimerSettings {
  float seconds = 90;
  bool minutesSeconds = false;  // 01:30 instead of 90
  bool startOnOk = false;       // counts from the briefing's OK instead of from the level's start
};

// What a pickup gives; the pickup's tag says it to the game ("Health", "EnergyDrink", "gun").
enum class PickupKind {
  Health,       // +20 hit points, refused when the player is within 20 of full
  EnergyDrink,  // +5 hit points past the maximum too (on level 1 it completes the level at 80 or more)
  Grenade,      // one grenade, and the grenade button
  Gun,          // the level's weapon: the pistol on level 1, the AK47 on level 2, the shotgun on level 3
};

struct PickupPlacement {
  PickupKind kind = PickupKind::Health;
  glm::vec3 at{0.0f};  // on the ground; the item floats over it
};

// A wooden crate that breaks when shot, revealing what it holds (nothing for an empty crate).
struct CratePlacement {
  glm::vec3 at{0.0f};  // the middle of its base, on the ground
  float yaw = 0.0f;
  std::optional<PickupKind> holds{};
};

// The practice range level 1 opens on: practice weapons to pick up, pop-up targets, and where the player is
// moved once three hits have counted.
struct PracticeRange {
  struct Weapon {
    std::string tag;  // "gun" (pistol), "ak47", "shotgun" or "machine_gun"
    glm::vec3 at{0.0f};
  };
  struct Target {
    glm::vec3 at{0.0f};  // the foot of the board, on the ground
    float yaw = 180.0f;  // the way its face looks (180: towards the south, where the firing line is)
  };
  std::vector<Weapon> weapons{};
  std::vector<Target> targets{};
  glm::vec3 basePosition{0.0f};  // the second marker, playerPos2
  float baseYaw = 0.0f;
};

// A zone that wakes enemies: the enemies it lists stay hidden until the player walks into it, then show
// (and act) at once; the zone works once.
struct AlertZoneSettings {
  glm::vec3 at{0.0f};                // the middle of its floor
  glm::vec3 size{8.0f, 4.0f, 8.0f};  // full width, height, depth
  std::vector<int> wakes{};          // indices into `world.enemies`
  // The level keeps the player in place from here on: the movement stick gives way to the look area.
  bool playerFixed = false;
};

// An enemy of `world.enemies` that comes down under a canopy from `height` metres over its start; it fails
// the mission if it reaches the ground alive. Usually woken by an alert zone, so it drops in front of the
// player.
struct ParachuterSettings {
  int enemy = 0;
  float height = 30.0f;
};

// The bomb of level 4: walking onto the site plays the planting scene; then the detonator appears, and
// walking onto it sets the charge off at the target and completes the mission.
struct BombSettings {
  glm::vec3 site{0.0f};            // where the player starts the scene
  glm::vec3 devicePosition{0.0f};  // where the character stands to use the device
  float deviceYaw = 0.0f;
  glm::vec3 detonator{0.0f};  // the blast trigger, shown after the scene
  glm::vec3 target{0.0f};     // where the blast goes up
};

// An item the player takes to complete the level: the briefcase ("case") or the map ("map"), guided by
// its arrow.
struct ObjectiveItemSettings {
  enum class Kind { Briefcase, Map };
  Kind kind = Kind::Briefcase;
  glm::vec3 at{0.0f};
};

// The helicopter drop the level opens with: the drop cutscene, then the player steers the paratrooper
// from `from` down to the landing zone; the level proper starts at the world's player start.
struct DropSettings {
  glm::vec3 from{0.0f, 60.0f, 0.0f};  // where the jump starts, high over the level
  float heading = 0.0f;               // the way the paratrooper faces at the start
  glm::vec3 zone{0.0f};               // the middle of the landing zone, on the ground
  float zoneRadius = 6.0f;
};

// The last Halloween level's ending: taking the bone raises a giant skeleton at `at` (facing `yaw`), seen
// from a camera at `cameraAt`, while the complete dialog comes up.
struct SkeletonSceneSettings {
  glm::vec3 at{0.0f};
  float yaw = 180.0f;
  glm::vec3 cameraAt{0.0f, 2.0f, -8.0f};
};

struct MissionLevelTable {
  // Geometry, player start and heading, enemies and the waypoint graph. In a mission `world.ownedSlots` is
  // the loadout every player carries into the level (the knife and the pistol unless the level takes them
  // away), `world.grenades` the level's own grenades; `world.startSlot` is not used (the level's
  // `activeGuns`, else the weapon the player equipped in the menu, is taken in hand).
  LevelTable world;

  // The briefing: its first and second text and its picture's name.
  std::string objective;
  std::string objective2;
  std::string picture;

  float initialHealth = 100;
  // Enemies whose deaths count towards the objective: the first `countedEnemies` of `world.enemies`
  // (-1: all of them; 0: the level is won another way).
  int countedEnemies = -1;
  // Weapon slots granted when the level starts; the last one is taken in hand.
  std::vector<int> activeGuns{};
  // A weapon slot the level grants outright (the sniper rifle, a machine gun); 0 for none.
  int sniperSlot = 0;
  int machineGunSlot = 0;

  std::optional<TimerSettings> timer{};
  // The collection level's props (each counted once when the player walks into it).
  std::vector<glm::vec3> props{};
  // Where the item appears after the last kill (the Halloween campaign's bone); nullopt for none.
  std::optional<glm::vec3> afterKillItem{};

  // Health, energy drinks, grenades and the level's gun, lying about the level.
  std::vector<PickupPlacement> pickups{};
  std::vector<CratePlacement> crates{};
  std::optional<PracticeRange> range{};
  // The health counter shows in the kill counter's place until the level's gun is picked up (level 1).
  bool pickupCounterFirst = false;

  // The scripted events: alert zones, parachuting enemies, the bomb, an objective item, a checkpoint route
  // (in order; the route ends at the last point), the helicopter drop.
  std::vector<AlertZoneSettings> alertZones{};
  std::vector<ParachuterSettings> parachuters{};
  std::optional<BombSettings> bomb{};
  std::optional<ObjectiveItemSettings> objectiveItem{};
  std::vector<glm::vec3> checkpoints{};
  std::optional<DropSettings> drop{};
  std::optional<SkeletonSceneSettings> skeletonScene{};

  // The mechanics of the level plan that a later build brings (the range, pickups, the bomb, the drop ...).
  // Until then the level is won by its kill-all objective. Empty when the level plays as planned.
  std::string comingLater{};
};

// The levels of a campaign, indexed by level number: entry 0 is empty and never played.
std::vector<MissionLevelTable> NormalCampaignLevels();
std::vector<MissionLevelTable> HalloweenCampaignLevels();

}  // namespace scenes
