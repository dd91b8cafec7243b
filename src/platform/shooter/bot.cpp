/*
 * Builds one command per call to Think, which picks the first that applies: fight an enemy, shoot
 * at the mark, or walk to a goal. Fight and Shoot call Aim first and then judge the angle still
 * left, so the test for firing counts this frame's turn. CountEnemies must run before the two
 * nearest-enemy searches, since they read the raw pointers it refreshes. The trigger state kept
 * from the last frame gives semi-automatic weapons their release between shots.
 */
#include "platform/shooter/bot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/enemy_health.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/heading.h"
#include "platform/shooter/navigation.h"
#include "platform/shooter/weapon_manager.h"

namespace shooter {
namespace {

// What hides an enemy from the bot's eyes: level geometry and props, not bodies.
constexpr physics::Filter kSightFilter{physics::kRay, physics::kStatic | physics::kDynamic};

// Spare rounds count as well: a weapon with an empty clip is still worth taking up, as it can be
// reloaded in hand.
bool HasAmmunition(const Weapon& weapon) {
  return !weapon.usesAmmo() || weapon.clip + weapon.spare > 0;
}

bool Alive(const engine::GameObject& enemy) {
  const auto* health = enemy.GetComponent<EnemyHealth>();
  return health && !health->dead();
}

}  // namespace

glm::vec3 EnemyChest(const engine::GameObject& enemy) {
  return enemy.transform().position() + glm::vec3(0, 1.3f, 0);
}

PlayerCommand Bot::Think(engine::GameObject& player_object) {
  PlayerCommand command;
  auto* player = player_object.GetComponent<FirstPersonPlayer>();
  if (!player || player->dead()) return command;
  const float dt = static_cast<float>(engine_.time().deltaTime);
  const engine::GameObject* camera = player_object.Find(FirstPersonPlayer::kCameraName);
  const glm::vec3 eyes = camera ? camera->transform().position()
                                : player->position() + glm::vec3(0, player->tuning.eyeHeight, 0);
  auto* weapons = player_object.GetComponent<WeaponManager>();

  CountEnemies();
  // A person glances around now and then, and keeps on the enemy in front of them in between.
  const double now = engine_.time().time;
  // A dead target is dropped at once, without waiting for the next look; a living one is kept
  // until then even if it has slipped behind cover.
  engine::GameObject* enemy = target_ && Alive(*target_) ? target_.get() : nullptr;
  if (now - looked_at_ >= settings_.lookInterval) {
    looked_at_ = now;
    enemy = NearestVisibleEnemy(eyes);
  }
  // Every change of target restarts the reaction delay, also a return to an enemy fought earlier.
  if (enemy != target_.get()) {
    target_ = enemy;
    target_seen_at_ = now;
  }
  if (enemy) {
    Fight(command, *player, weapons, *enemy, eyes, dt);
    return command;
  }
  if (mark) {
    // The comparison is with last frame's mark, so a slow drift keeps the reaction clock running
    // and only a jump of over half a unit restarts it.
    if (glm::distance(*mark, mark_) > 0.5f) mark_seen_at_ = now;
    mark_ = *mark;
    Shoot(command, *player, weapons, *mark, eyes, mark_seen_at_, dt);
    return command;
  }
  // A far-off value makes the next mark count as new, even one at the same place as the last.
  mark_ = glm::vec3(1e9f);
  fire_last_frame_ = false;

  std::optional<glm::vec3> goal = objective;
  // A living enemy replaces the objective as the goal unless objectiveFirst is set; with none
  // left, the objective stands.
  if (!(objectiveFirst && objective))
    if (engine::GameObject* next = NearestLivingEnemy(player->position()))
      goal = next->transform().position();
  if (!goal) return command;
  Walk(command, *player, *goal, dt);
  // Between fights, top the clip up.
  if (weapons && weapons->current() && weapons->current()->usesAmmo() && !weapons->reloading() &&
      weapons->spare() > 0 && weapons->clip() * 2 < weapons->current()->tuning.clipSize)
    command.reload = true;
  return command;
}

// Works at two rates: the search through the whole scene runs once per rollCall, while the check
// for who is alive runs on every call. A newcomer may therefore go unnoticed for up to one
// rollCall, but a death shows at once.
void Bot::CountEnemies() {
  const double now = engine_.time().time;
  if (now - counted_at_ >= settings_.rollCall) {
    counted_at_ = now;
    enemies_.clear();
    for (EnemyHealth* health : engine_.FindObjectsOfType<EnemyHealth>()) enemies_.emplace_back(health);
  }
  living_.clear();
  for (const auto& health : enemies_)
    if (health && health->gameObject().activeInHierarchy() && !health->dead())
      living_.push_back(&health->gameObject());
}

void Bot::Fight(PlayerCommand& command, const FirstPersonPlayer& player, WeaponManager* weapons,
                engine::GameObject& enemy, const glm::vec3& eyes, float dt) {
  const glm::vec3 chest = EnemyChest(enemy);
  // Aiming comes before the weapon checks, so the bot keeps tracking the enemy while it reloads or
  // changes weapon.
  Aim(command, player, eyes, chest, dt);
  const Weapon* weapon = weapons ? weapons->current() : nullptr;
  if (!weapon) return;
  // Out of rounds: reload, or take up a weapon that still has some.
  if (weapon->usesAmmo() && weapon->clip == 0) {
    if (weapon->spare > 0)
      command.reload = !weapons->reloading();
    else
      command.cycleWeapon = 1;
    // Counts as a released trigger, so the first shot after the reload is not held back.
    fire_last_frame_ = false;
    return;
  }
  if (weapon->tuning.melee) {
    const bool better = std::any_of(
        weapons->weapons().begin(), weapons->weapons().end(),
        [](const Weapon& w) { return w.owned && w.holdable() && !w.tuning.melee && HasAmmunition(w); });
    if (better) {
      command.cycleWeapon = 1;
      return;
    }
    // Closing in stops a little inside the weapon's reach: with a range of 2 the bot walks until
    // it is 1.6 away.
    if (glm::distance(player.position(), enemy.transform().position()) > weapon->tuning.range * 0.8f)
      command.move.y = 1.0f;  // only a knife left: close in
  }
  const glm::vec3 to = chest - eyes;
  // The angle left once this frame's turn is made: at yaw 10, with a turn of 9 towards heading 20,
  // 1 degree is left, within the default tolerance of 2.
  const float yaw_left = TurnBetween(player.yaw() + command.yawDegrees, HeadingOf(to));
  const float pitch_left = ElevationOf(to) - (player.pitch() + command.pitchDegrees);
  const bool reacted = engine_.time().time - target_seen_at_ >= settings_.reactionSeconds;
  const bool on_target = std::fabs(yaw_left) <= settings_.aimToleranceDegrees &&
                         std::fabs(pitch_left) <= settings_.aimToleranceDegrees;
  if (reacted && on_target && !weapons->reloading()) {
    // A semi-automatic weapon needs a fresh press for every shot.
    command.fire = weapon->tuning.automatic ? true : !fire_last_frame_;
  }
  fire_last_frame_ = command.fire;
}

// Like Fight, but it never changes weapon: with clip and spare both empty it only aims. The caller
// passes the time of first sight, so the mark has a reaction clock separate from the target's.
void Bot::Shoot(PlayerCommand& command, const FirstPersonPlayer& player, WeaponManager* weapons,
                const glm::vec3& point, const glm::vec3& eyes, double seen_at, float dt) {
  Aim(command, player, eyes, point, dt);
  const Weapon* weapon = weapons ? weapons->current() : nullptr;
  if (!weapon) return;
  if (weapon->usesAmmo() && weapon->clip == 0) {
    command.reload = weapon->spare > 0 && !weapons->reloading();
    fire_last_frame_ = false;
    return;
  }
  const glm::vec3 to = point - eyes;
  const bool on_target =
      std::fabs(TurnBetween(player.yaw() + command.yawDegrees, HeadingOf(to))) <=
          settings_.aimToleranceDegrees &&
      std::fabs(ElevationOf(to) - (player.pitch() + command.pitchDegrees)) <= settings_.aimToleranceDegrees;
  const bool reacted = engine_.time().time - seen_at >= settings_.reactionSeconds;
  command.fire =
      reacted && on_target && !weapons->reloading() && (weapon->tuning.automatic || !fire_last_frame_);
  fire_last_frame_ = command.fire;
}

void Bot::Aim(PlayerCommand& command, const FirstPersonPlayer& player, const glm::vec3& eyes,
              const glm::vec3& point, float dt) const {
  const glm::vec3 to = point - eyes;
  // The cap holds for yaw and pitch separately: at 540 degrees per second and a dt of 0.02, each
  // turns by at most 10.8 degrees.
  const float step = settings_.turnRateDegrees * dt;
  command.yawDegrees = std::clamp(TurnBetween(player.yaw(), HeadingOf(to)), -step, step);
  command.pitchDegrees = std::clamp(ElevationOf(to) - player.pitch(), -step, step);
}

void Bot::Walk(PlayerCommand& command, const FirstPersonPlayer& player, const glm::vec3& goal, float dt) {
  const glm::vec3 feet = player.position();
  const physics::PhysicsWorld* world = physics::PhysicsWorld::Of(engine_);
  // The lookup is made once, even if it finds nothing; without a graph the bot heads straight for
  // the goal.
  if (!graph_looked_up_) {
    graph_ = Navigation::Of(engine_);
    graph_looked_up_ = true;
  }
  const WaypointGraph* graph = graph_.get();
  // A goal that shifts by 2 or less keeps the current path, so chasing a moving enemy does not
  // mean planning on every frame.
  if (graph && (path_.empty() || glm::distance(goal, path_goal_) > 2.0f)) {
    const WaypointGraph::ClearLine clear = [world](const glm::vec3& a, const glm::vec3& b) {
      const glm::vec3 lift(0, 1.0f, 0);
      const glm::vec3 d = b - a;
      const float length = glm::length(d);
      // The order matters: the first two tests keep the ray from running without a world or with a
      // direction of almost no length.
      return !world || length < 1e-3f || !world->Raycast(a + lift, d, length, kSightFilter);
    };
    path_ = graph->Path(feet, goal, clear);
    path_index_ = path_.empty() ? 0 : 1;
    path_goal_ = goal;
  }
  glm::vec3 next = goal;
  while (path_index_ < path_.size()) {
    const glm::vec3 d = path_[path_index_] - feet;
    // Only the horizontal distance counts, so a path point above or below the feet can still be
    // reached. Several points may be passed in one frame.
    if (std::hypot(d.x, d.z) > settings_.waypointReach) break;
    ++path_index_;
  }
  if (path_index_ < path_.size()) next = path_[path_index_];

  const glm::vec3 to = next - feet;
  const float step = settings_.turnRateDegrees * dt;
  const float turn = TurnBetween(player.yaw(), HeadingOf(to));
  command.yawDegrees = std::clamp(turn, -step, step);
  // Brings the view back to level, since there is nothing to aim at while walking.
  command.pitchDegrees = std::clamp(-player.pitch(), -step, step);
  // Slows down for a sharp turn, so the bot does not run far off its line before it faces the next
  // point.
  command.move.y = std::fabs(turn) < 45.0f ? 1.0f : 0.2f;

  // Walking into something: hop, and plan afresh.
  if (dt > 0 && glm::distance(feet, last_feet_) < 0.2f * player.tuning.walkSpeed * dt) {
    // Adds up only over consecutive slow frames. At a walk speed of 5 and a dt of 0.02, a frame is
    // slow if it covers less than 0.02.
    stuck_for_ += dt;
    if (stuck_for_ > 0.75) {
      command.jump = true;
      // An empty path is what makes the next Walk plan again.
      path_.clear();
      stuck_for_ = 0;
    }
  } else {
    stuck_for_ = 0;
  }
  last_feet_ = feet;
}

bool InClearSight(const physics::PhysicsWorld* world, const glm::vec3& eyes,
                  const engine::GameObject& enemy) {
  const glm::vec3 to = EnemyChest(enemy) - eyes;
  const float distance = glm::length(to);
  if (!world || distance < 1e-3f) return true;
  const auto hit = world->Raycast(eyes, to, distance, kSightFilter);
  // A hit just short of the chest still counts as clear: at a distance of 10, one at 9.8 passes
  // and one at 9.5 does not.
  return !hit || hit->distance >= distance - 0.3f;
}

bool Bot::Sees(const glm::vec3& eyes, const engine::GameObject& enemy) const {
  return glm::distance(eyes, EnemyChest(enemy)) <= settings_.sightRange &&
         InClearSight(physics::PhysicsWorld::Of(engine_), eyes, enemy);
}

engine::GameObject* Bot::NearestVisibleEnemy(const glm::vec3& eyes) const {
  engine::GameObject* best = nullptr;
  float best_distance = 0;
  for (engine::GameObject* enemy : living_) {
    const float distance = glm::distance(eyes, EnemyChest(*enemy));
    // Distance is compared first, so no sight ray is spent on an enemy that could not replace the
    // best one.
    if ((!best || distance < best_distance) && Sees(eyes, *enemy)) {
      best = enemy;
      best_distance = distance;
    }
  }
  return best;
}

// Ignores sight, because the result is somewhere to walk to; nullptr when no enemy lives.
engine::GameObject* Bot::NearestLivingEnemy(const glm::vec3& feet) const {
  engine::GameObject* best = nullptr;
  float best_distance = 0;
  for (engine::GameObject* enemy : living_) {
    const float distance = glm::distance(feet, enemy->transform().position());
    if (!best || distance < best_distance) {
      best = enemy;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace shooter
