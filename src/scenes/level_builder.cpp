/*
 * Turns a LevelTable into blueprints and spawns them into the scene. The blueprints hold lambdas
 * that add or adjust components when an object is built, so these capture their table data by
 * value and don't need the table afterwards. BuildLevel runs the whole chain: geometry first,
 * which yields the waypoint graph, then the armed player, then the enemies, which share that same
 * graph.
 */
#include "scenes/level_builder.h"

#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/clip_at_point.h"
#include "platform/shooter/enemy_blueprint.h"
#include "platform/shooter/enemy_controller.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/navigation.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/weapon_manager.h"
#include "profile/controls_manager.h"
#include "scenes/shooter_tuning.h"

namespace scenes {
namespace {

const engine::AudioClip kEnemyShot{"Enemy_shot", 0.35};

engine::Blueprint BlockBlueprint(const Block& block) {
  engine::Blueprint b{.name = block.name, .position = block.centre, .euler = block.euler};
  // The block is captured by value because the reference may be gone by the time the object is
  // built. Collider and mesh take the same size, so what is seen is what blocks.
  b.components.push_back([block](engine::GameObject& o) {
    auto& box = o.AddComponent<physics::BoxCollider>();
    box.size = block.size;
    auto& look = o.AddComponent<render::MeshRenderer>();
    look.shape = render::Shape::Box;
    look.size = block.size;
    look.material = block.material;
    look.color = block.color;
  });
  return b;
}

engine::Blueprint GroundBlueprint(glm::vec2 size, ui::Color color) {
  engine::Blueprint b{.name = "Ground"};
  b.components.push_back([size, color](engine::GameObject& o) {
    o.AddComponent<physics::PlaneCollider>();
    auto& look = o.AddComponent<render::MeshRenderer>();
    look.shape = render::Shape::Plane;
    // The table's second ground extent runs along z: {120, 120} becomes {120, 0, 120}. Only the
    // mesh gets the size; the collider is given none.
    look.size = {size.x, 0, size.y};
    look.material = render::Material::Ground;
    look.color = color;
  });
  return b;
}

// The player's weapons as the level hands them out.
std::function<void(engine::GameObject&)> WeaponsOf(const LevelTable& table, engine::Engine& engine) {
  // The engine is captured by reference, here and again in onShotFired, so it must outlive the
  // player's weapons.
  return [owned = table.ownedSlots, start = table.startSlot, grenades = table.grenades,
          &engine](engine::GameObject& o) {
    auto& weapons = o.AddComponent<shooter::WeaponManager>();
    weapons.SetWeapons(WeaponTable());
    weapons.grenade = kGrenade;
    // Slots are granted before the selection, so the start slot is already owned when selected,
    // provided ownedSlots lists it. The default table grants 1 and 2, then selects 2.
    for (int slot : owned) weapons.SetOwned(slot, true);
    weapons.Select(start);
    weapons.SetGrenades(grenades);
    // Enemies hear the player's shots.
    weapons.onShotFired = [&engine](const glm::vec3& from) {
      shooter::EnemyController::HearNoise(engine, from);
    };
  };
}

}  // namespace

engine::Blueprint GeometryBlueprint(const LevelTable& table, std::string name) {
  engine::Blueprint level{.name = std::move(name)};
  // The ground is child 0, so block i of the table is child i + 1.
  level.children.push_back(GroundBlueprint(table.groundSize, table.groundColor));
  for (const Block& block : table.blocks) level.children.push_back(BlockBlueprint(block));
  return level;
}

engine::Blueprint ArmedPlayerBlueprint(engine::Engine& engine, const LevelTable& table) {
  engine::Blueprint player = shooter::PlayerBlueprint(kPlayer, table.playerStart, table.playerYaw);
  player.components.push_back(WeaponsOf(table, engine));
  // The player's own mouse, keys and field of view (the camera child is built after the player's components).
  const ControlsSettings controls = ControlsManager::Current(engine);
  // The controls are a snapshot taken with the blueprint. This lambda only fetches PlayerInput, so
  // it has to stay behind the components that PlayerBlueprint itself put in the list.
  player.components.push_back([controls](engine::GameObject& o) {
    o.GetComponent<shooter::PlayerInput>()->settings = controls.ToControlSettings();
  });
  for (engine::Blueprint& child : player.children)
    if (child.name == shooter::FirstPersonPlayer::kCameraName)
      child.components.push_back([fov = controls.fieldOfView](engine::GameObject& o) {
        o.GetComponent<render::Camera>()->fieldOfView = fov;
      });
  return player;
}

engine::Blueprint EnemiesBlueprint(const LevelTable& table,
                                   std::shared_ptr<const shooter::WaypointGraph> graph) {
  engine::Blueprint enemies{.name = "Enemies"};
  for (std::size_t i = 0; i < table.enemies.size(); ++i) {
    const EnemyPlacement& placed = table.enemies[i];
    std::vector<glm::vec3> patrol;
    // Node numbers become positions, and numbers outside the waypoint list are dropped silently:
    // with 19 waypoints, {3, 19, 17} leaves a patrol of two points. If none remain, the enemy gets
    // an empty patrol, just like a guard.
    for (int node : placed.patrol)
      if (node >= 0 && static_cast<std::size_t>(node) < table.waypoints.size())
        patrol.push_back(table.waypoints[static_cast<std::size_t>(node)]);
    engine::Blueprint enemy = shooter::EnemyBlueprint(kSoldier, placed.feet, placed.yaw, patrol);
    // The number is the enemy's place in the table, so reordering the table renames enemies.
    enemy.name = "Enemy[" + std::to_string(i) + "]";
    enemy.components.push_back([graph](engine::GameObject& o) {
      auto* controller = o.GetComponent<shooter::EnemyController>();
      controller->graph = graph;
      // Every enemy shot is heard from where the enemy stands.
      controller->AddShotListener([](shooter::EnemyController& shooter, bool) {
        // The sound starts 1.4 above the enemy's position: from (0, 0, 9.5) it plays at (0, 1.4,
        // 9.5).
        shooter::ClipAtPoint(shooter.engine(), kEnemyShot,
                             shooter.transform().position() + glm::vec3(0, 1.4f, 0));
      });
    });
    enemies.children.push_back(std::move(enemy));
  }
  return enemies;
}

std::shared_ptr<const shooter::WaypointGraph> GraphOf(const LevelTable& table) {
  // The graph is const because navigation and the enemies share this one object.
  return std::make_shared<const shooter::WaypointGraph>(shooter::WaypointGraph{table.waypoints, table.paths});
}

std::shared_ptr<const shooter::WaypointGraph> BuildGeometry(engine::Engine& engine, const LevelTable& table) {
  // The physics world is created before the spawn below brings in the first colliders.
  engine.CreateObject("PhysicsWorld").AddComponent<physics::PhysicsWorld>();
  auto graph = GraphOf(table);
  engine::Blueprint level = GeometryBlueprint(table, "Level");
  level.components.push_back(
      [graph](engine::GameObject& o) { o.AddComponent<shooter::Navigation>().graph = graph; });
  engine.Spawn(level);
  return graph;
}

void BuildLevel(engine::Engine& engine, const LevelTable& table) {
  const auto graph = BuildGeometry(engine, table);
  engine.Spawn(ArmedPlayerBlueprint(engine, table));
  engine.Spawn(EnemiesBlueprint(table, graph));
}

}  // namespace scenes
