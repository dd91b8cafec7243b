#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/ref.h"
#include "platform/shooter/player_command.h"
#include "platform/shooter/waypoint_graph.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace physics {
class PhysicsWorld;
}

namespace shooter {

class EnemyHealth;
class FirstPersonPlayer;
class WeaponManager;

// Plays for the player the way a person would, by giving the same commands a keyboard and mouse give (it
// never moves objects or deals damage itself): it turns towards the nearest enemy it can see, at a capped
// turn rate and only after a reaction delay, fires while its aim is on the target, reloads and changes
// weapon when the ammunition runs out, and otherwise walks the level's waypoint graph towards the nearest
// living enemy (or an objective the caller names).
class Bot {
 public:
  struct Settings {
    float reactionSeconds = 0.3f;    // from first sight of a target to the first shot
    float turnRateDegrees = 540.0f;  // per second
    float aimToleranceDegrees = 2.0f;
    float sightRange = 80.0f;
    float waypointReach = 0.8f;  // metres: close enough to a path point to go on to the next
    float lookInterval = 0.1f;   // seconds between looks around for the nearest enemy in sight
    float rollCall = 1.0f;       // seconds between counts of who is in the level (enemies arrive later)
  };

  explicit Bot(engine::Engine& engine) : Bot(engine, Settings{}) {}
  Bot(engine::Engine& engine, Settings settings) : engine_(engine), settings_(settings) {}

  // Somewhere to walk to when no enemy is left to find (an item, an exit); nullopt for the nearest enemy.
  std::optional<glm::vec3> objective;
  // Walk to `objective` even while enemies live (a weapon to take up before the fight).
  bool objectiveFirst = false;
  // A point to shoot at when no enemy is in sight (a practice target the caller sees): aimed at and fired
  // on the way an enemy is, after the same reaction delay.
  std::optional<glm::vec3> mark;

  // This frame's command for the player on `player`. An empty command once the player is dead.
  PlayerCommand Think(engine::GameObject& player);

  // The enemy it is fighting now (tests, the console), or nullptr.
  engine::GameObject* target() const { return target_.get(); }
  // Living enemies as the last Think found them.
  int enemiesLeft() const { return static_cast<int>(living_.size()); }

 private:
  engine::GameObject* NearestVisibleEnemy(const glm::vec3& eyes) const;
  engine::GameObject* NearestLivingEnemy(const glm::vec3& feet) const;
  void Aim(PlayerCommand& command, const FirstPersonPlayer& player, const glm::vec3& eyes,
           const glm::vec3& point, float dt) const;
  void Walk(PlayerCommand& command, const FirstPersonPlayer& player, const glm::vec3& goal, float dt);
  void Fight(PlayerCommand& command, const FirstPersonPlayer& player, WeaponManager* weapons,
             engine::GameObject& enemy, const glm::vec3& eyes, float dt);
  bool Sees(const glm::vec3& eyes, const engine::GameObject& enemy) const;
  void Shoot(PlayerCommand& command, const FirstPersonPlayer& player, WeaponManager* weapons,
             const glm::vec3& point, const glm::vec3& eyes, double seen_at, float dt);

  engine::Engine& engine_;
  Settings settings_;
  void CountEnemies();

  std::vector<engine::Ref<EnemyHealth>> enemies_;  // everyone with hit points, as last counted
  std::vector<engine::GameObject*> living_;        // of those, alive this frame
  double counted_at_ = -1e9;
  double looked_at_ = -1e9;
  std::shared_ptr<const WaypointGraph> graph_;
  bool graph_looked_up_ = false;
  engine::Ref<engine::GameObject> target_;
  double target_seen_at_ = 0;
  glm::vec3 mark_{1e9f};
  double mark_seen_at_ = 0;
  bool fire_last_frame_ = false;
  std::vector<glm::vec3> path_;
  std::size_t path_index_ = 0;
  glm::vec3 path_goal_{1e9f};
  glm::vec3 last_feet_{0.0f};
  double stuck_for_ = 0;
};

// Where on an enemy (from its feet) the bot aims and a sight test looks: the middle of the chest.
glm::vec3 EnemyChest(const engine::GameObject& enemy);

// A clear line from `eyes` to the enemy's chest through level geometry and props (bodies do not hide it);
// true without a physics world.
bool InClearSight(const physics::PhysicsWorld* world, const glm::vec3& eyes, const engine::GameObject& enemy);

}  // namespace shooter
