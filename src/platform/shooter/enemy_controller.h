#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/shooter/damage.h"
#include "platform/shooter/tuning.h"
#include "platform/shooter/waypoint_graph.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace physics {
class PhysicsWorld;
}

namespace shooter {

// An enemy's thinking and walking, run in fixed steps while the component is enabled (disabled, it is
// frozen: it neither looks, moves, turns nor shoots).
//
//   idle / patrol --sees the player, hears a noise or is hit--> alerted
//   alerted --reaction time over--> attack (player seen within attack range), else chase (unless it already
//           stands where the player was last known: then it stays, watching every way)
//   chase   --player seen within attack range--> attack;  --reached the last known place--> alerted
//   attack  --player lost from sight or out of range--> chase
//   any     --killed--> dead
//
// Sight is tested every sightInterval (each enemy at its own random phase): within sightRange, within the
// sight cone until the enemy is alerted (then in any direction), and with a clear line from its eyes to the
// player's chest through the level's geometry.
class EnemyController : public engine::Behaviour {
 public:
  enum class State { Idle, Patrol, Alerted, Chase, Attack, Dead };
  static std::string_view StateName(State state);

  EnemySpec tuning;
  std::vector<glm::vec3> patrol;  // walked in a loop while unaware; empty: stands guard
  // The level's graph (the level builder sets it); without one the enemy walks straight at its goal.
  std::shared_ptr<const WaypointGraph> graph;

  // Told of every shot the enemy fires (muzzle flash, positional sound), hit or miss.
  using ShotListener = std::function<void(EnemyController&, bool hit)>;
  void AddShotListener(ShotListener listener) { shot_listeners_.push_back(std::move(listener)); }

  // Enemies that arrive during the mission (parachuters) are marked so the game can tell them apart.
  void MarkAsSpawned() { spawned_ = true; }
  bool spawned() const { return spawned_; }

  State state() const { return state_; }
  // Alerted, chasing or attacking: it knows the player is about.
  bool aware() const;
  bool playerVisible() const { return player_visible_; }
  const glm::vec3& lastKnownPlayerPosition() const { return last_known_; }
  float yawDegrees() const { return yaw_; }
  int shotsFired() const { return shots_fired_; }
  int shotsHit() const { return shots_hit_; }
  double lastShotTime() const { return last_shot_time_; }  // game time; negative before the first shot

  // Something worth a look happened at `where` (a shot heard, a hit taken): an unaware enemy becomes alerted
  // and turns there; an aware one that has lost the player goes there. Ignored while disabled or dead.
  void Alert(const glm::vec3& where);
  // A noise at `where` alerts every enabled enemy within its hearingRange.
  static void HearNoise(const engine::Engine& engine, const glm::vec3& where);
  // The chance that a shot hits at `distance`: tuning.accuracy at 10 m, scaled by 10 / distance, kept within
  // [0.05, 0.95].
  static float HitChance(const EnemySpec& tuning, float distance);

  void Awake() override;
  void FixedUpdate() override;

 private:
  // The work of each transition, in one place.
  void Enter(State next);
  void Think(float dt);
  void LookForPlayer();
  bool CanSee(const engine::GameObject& player, float* distance) const;
  void Fire();
  void OnDamaged(const DamageInfo& damage);
  void OnDied();
  engine::Routine LieDown();

  // Walking: along the graph's path to `goal`, one kinematic step of the capsule; true once there.
  bool WalkTowards(const glm::vec3& goal, float speed, float dt);
  void PlanPath(const glm::vec3& goal);
  // A straight walk of the capsule between two points meets no level geometry.
  bool ClearWalk(const glm::vec3& from, const glm::vec3& to) const;
  void StepCapsule(const glm::vec3& move, float dt);
  // Turns towards `point` by at most turnRateDegrees * dt; returns the angle still left, in degrees.
  float TurnTowards(const glm::vec3& point, float dt);
  void ApplyYaw();

  glm::vec3 Feet() const;
  glm::vec3 Eyes() const;
  engine::GameObject* Player();
  glm::vec3 PlayerChest(const engine::GameObject& player) const;
  physics::PhysicsWorld* World() const;

  State state_ = State::Idle;
  bool spawned_ = false;
  float yaw_ = 0.0f;
  float sight_timer_ = 0.0f;
  float reaction_left_ = 0.0f;
  float fire_cooldown_ = 0.0f;
  bool player_visible_ = false;
  float player_distance_ = 0.0f;
  glm::vec3 last_known_{0.0f};
  std::size_t patrol_index_ = 0;

  std::vector<glm::vec3> path_;
  std::size_t path_index_ = 0;
  glm::vec3 path_goal_{0.0f};
  bool path_planned_ = false;
  bool grounded_ = false;
  bool stepped_ = false;  // the capsule took its step this fixed step
  float fall_speed_ = 0.0f;

  int shots_fired_ = 0;
  int shots_hit_ = 0;
  double last_shot_time_ = -1.0;
  std::vector<ShotListener> shot_listeners_;

  engine::Ref<engine::GameObject> player_;
  engine::Ref<engine::GameObject> head_;
};

}  // namespace shooter
