/*
 * Runs an enemy in fixed steps: Think looks for the player on a timer, then lets the current state
 * walk, turn or fire. What the last look found stays in player_visible_, player_distance_ and
 * last_known_, and the states act on these between looks. Noise and damage come in through Alert,
 * which gives way to sight. Walking goes from WalkTowards through a planned route to StepCapsule,
 * which also keeps a standing enemy on the ground. After Awake, state changes go through Enter,
 * which drops the route, and Dead is final.
 */
#include "platform/shooter/enemy_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/enemy_health.h"

namespace shooter {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kArriveDistance = 0.3f;        // a path point this close (on the ground plane) is reached
constexpr float kRepathDistance = 1.0f;        // the goal moved this far: plan again
constexpr float kAimToleranceDegrees = 10.0f;  // fires only when facing the player this closely
constexpr float kStepHeight = 0.25f;           // bumps the capsule walks over
constexpr float kGroundSnap = 0.3f;            // ground this far below the feet is followed down
constexpr float kSkin = 0.02f;                 // kept between the capsule and what it touches
constexpr int kMaxSlides = 3;
constexpr float kLieDownSeconds = 0.6f;
constexpr float kChestShare = 0.7f;  // of the player's height: where enemies aim and look
constexpr float kEyeShare = 0.9f;    // of the enemy's height, for a figure without a "Head"

// Level geometry only: what sight and planning look through.
constexpr physics::Filter kSightFilter{physics::kRay, physics::kStatic | physics::kDynamic};
// Static geometry alone counts as ground, so an enemy does not stand on a dynamic body.
constexpr physics::Filter kGroundFilter{physics::kRay, physics::kStatic};
constexpr physics::Filter kPlanFilter{physics::kEnemy, physics::kStatic | physics::kDynamic};

glm::vec3 Flat(const glm::vec3& v) {
  return {v.x, 0.0f, v.z};
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(Flat(a - b));
}

// In (-180, 180].
float WrapDegrees(float degrees) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270 becomes
  // -90 and -180 becomes 180.
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180.0f) degrees -= 360.0f;
  if (degrees <= -180.0f) degrees += 360.0f;
  return degrees;
}

// Zero faces +z and 90 faces +x, which matches the rotation about the up axis in ApplyYaw.
float YawOf(const glm::vec3& direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

// Searches depth first. An inactive object hides its whole subtree from the search.
engine::GameObject* FindTagged(engine::GameObject& object, std::string_view tag) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.CompareTag(tag)) return &object;
  for (const auto& child : object.children())
    if (engine::GameObject* found = FindTagged(*child, tag)) return found;
  return nullptr;
}

}  // namespace

std::string_view EnemyController::StateName(State state) {
  switch (state) {
    case State::Idle:
      return "idle";
    case State::Patrol:
      return "patrol";
    case State::Alerted:
      return "alerted";
    case State::Chase:
      return "chase";
    case State::Attack:
      return "attack";
    case State::Dead:
      return "dead";
  }
  return "unknown";
}

bool EnemyController::aware() const {
  return state_ == State::Alerted || state_ == State::Chase || state_ == State::Attack;
}

// The accuracy is the chance at 10 metres and falls with distance: 0.5 gives 0.5 at 10 metres,
// 0.25 at 20, and 0.95 rather than 1 at 5. The lower clamp leaves a small chance at long range.
float EnemyController::HitChance(const EnemySpec& tuning, float distance) {
  return std::clamp(tuning.accuracy * 10.0f / std::max(distance, 1e-3f), 0.05f, 0.95f);
}

void EnemyController::HearNoise(const engine::Engine& engine, const glm::vec3& where) {
  for (EnemyController* enemy : engine.FindObjectsOfType<EnemyController>())
    if (glm::distance(enemy->Feet(), where) <= enemy->tuning.hearingRange) enemy->Alert(where);
}

void EnemyController::Awake() {
  // From here on yaw_ holds the facing. ApplyYaw rebuilds the whole rotation from it, so a
  // rotation set elsewhere lasts only until the next turn.
  yaw_ = YawOf(transform().forward());
  // Each enemy looks at its own phase, so a crowd does not test sight in the same step.
  sight_timer_ = engine().random().Range(0.0f, tuning.sightInterval);
  head_ = gameObject().Find("Head");
  if (auto* health = GetComponent<EnemyHealth>()) {
    // The health component keeps the listeners and may call them after this controller is gone;
    // the Ref then tests false.
    const engine::Ref<EnemyController> self(this);
    health->AddDamageListener([self](EnemyHealth& hurt, const DamageInfo& damage) {
      // A killing hit is left to the death listener, so the enemy is not alerted by the shot that
      // kills it.
      if (self && !hurt.dead()) self->OnDamaged(damage);
    });
    health->AddDeathListener([self](EnemyHealth&) {
      if (self) self->OnDied();
    });
  }
  state_ = patrol.empty() ? State::Idle : State::Patrol;
}

void EnemyController::FixedUpdate() {
  Think(static_cast<float>(engine().time().fixedDeltaTime));
}

void EnemyController::Enter(State next) {
  const bool was_aware = aware();
  state_ = next;
  path_.clear();
  path_planned_ = false;
  switch (next) {
    case State::Idle:
    case State::Patrol:
    case State::Chase:
    case State::Attack:
      break;
    case State::Alerted:
      // The reaction time runs from the first moment the enemy knows; finding the player gone later
      // does not start it again.
      if (!was_aware) reaction_left_ = tuning.reactionSeconds;
      break;
    case State::Dead:
      player_visible_ = false;
      // The corpse meets only level geometry: shots, the player and the living walk through it.
      for (auto* collider : gameObject().GetComponentsInChildren<physics::Collider>(true)) {
        collider->filter = physics::DefaultFilter(physics::kDebris);
        if (collider->isActiveAndEnabled()) {  // back into the world with its new group
          collider->SetEnabled(false);
          collider->SetEnabled(true);
        }
      }
      if (gameObject().activeInHierarchy()) StartCoroutine(LieDown());
      break;
  }
}

void EnemyController::Think(float dt) {
  if (state_ == State::Dead) return;
  // StepCapsule sets this. The last line of Think uses it to give an enemy that did not walk its
  // ground check, without moving a walking one twice.
  stepped_ = false;
  fire_cooldown_ = std::max(0.0f, fire_cooldown_ - dt);
  sight_timer_ -= dt;
  if (sight_timer_ <= 0.0f) {
    // Adding keeps the overshoot, so looks do not drift: a timer at -0.01 with an interval of 0.2
    // restarts at 0.19. Adding at least dt stops the timer from falling ever further behind when
    // the interval is shorter than a step.
    sight_timer_ += std::max(tuning.sightInterval, dt);
    LookForPlayer();
  }
  const bool player_in_reach = player_visible_ && player_distance_ <= tuning.attackRange;
  switch (state_) {
    case State::Idle:
      if (player_visible_) Enter(State::Alerted);
      break;
    case State::Patrol:
      if (player_visible_) {
        Enter(State::Alerted);
      } else if (patrol.empty()) {
        Enter(State::Idle);
      } else if (WalkTowards(patrol[patrol_index_], tuning.walkSpeed, dt)) {
        patrol_index_ = (patrol_index_ + 1) % patrol.size();
        // Needed when the next point lies within kRepathDistance of this one: the finished route
        // would otherwise be kept and count as arrived at once.
        path_planned_ = false;
      }
      break;
    case State::Alerted:
      reaction_left_ -= dt;
      TurnTowards(last_known_, dt);
      if (reaction_left_ > 0.0f) break;
      // With the player out of reach the enemy goes to the last known place; once there it stays
      // alerted and keeps watch, as no transition leads back to patrol.
      if (player_in_reach)
        Enter(State::Attack);
      else if (FlatDistance(Feet(), last_known_) > kArriveDistance)
        Enter(State::Chase);
      break;
    case State::Chase:
      if (player_in_reach)
        Enter(State::Attack);
      else if (WalkTowards(last_known_, tuning.runSpeed, dt))
        Enter(State::Alerted);  // nobody here: stand and watch
      break;
    case State::Attack: {
      if (!player_in_reach) {
        Enter(State::Chase);
        break;
      }
      engine::GameObject* player = Player();
      // Aims at where the player is now, not where the last look saw them. The angle left after
      // this step's turn decides whether it may fire.
      const float aim_left = TurnTowards(player ? player->transform().position() : last_known_, dt);
      if (fire_cooldown_ <= 0.0f && aim_left <= kAimToleranceDegrees) Fire();
      break;
    }
    case State::Dead:
      break;
  }
  if (!stepped_) StepCapsule(glm::vec3(0.0f), dt);  // standing: stays on the ground
}

void EnemyController::LookForPlayer() {
  // A failed look clears only this flag. last_known_ stays, so a chase runs on to where the player
  // was last seen.
  player_visible_ = false;
  engine::GameObject* player = Player();
  if (!player || !player->activeInHierarchy()) return;
  if (const Damageable* target = FindInParents<Damageable>(player); target && target->dead()) return;
  float distance = 0.0f;
  if (!CanSee(*player, &distance)) return;
  player_visible_ = true;
  player_distance_ = distance;
  last_known_ = player->transform().position();
}

bool EnemyController::CanSee(const engine::GameObject& player, float* distance) const {
  const glm::vec3 eyes = Eyes();
  const glm::vec3 to_chest = PlayerChest(player) - eyes;
  const float d = glm::length(to_chest);
  *distance = d;
  if (d > tuning.sightRange) return false;
  // Too close to give a direction; the division below needs a length above zero.
  if (d < 1e-4f) return true;
  // The field of view limits only an unaware enemy; once aware it notices the player on any side.
  // The angle is measured on the ground plane, so height does not count: a field of 90 degrees
  // allows 45 to either side.
  if (!aware()) {
    const glm::vec3 flat = Flat(to_chest);
    if (glm::length(flat) > 1e-4f) {
      const float off_axis = std::abs(WrapDegrees(YawOf(flat) - yaw_));
      if (off_axis > tuning.sightFovDegrees * 0.5f) return false;
    }
  }
  const physics::PhysicsWorld* world = World();
  return !world || !world->Raycast(eyes, to_chest / d, d, kSightFilter, &gameObject());
}

void EnemyController::Fire() {
  fire_cooldown_ = tuning.fireInterval;
  ++shots_fired_;
  last_shot_time_ = engine().time().time;
  // One draw a shot, hit or miss, so the same seed gives the same sequence of hits.
  const bool hit = engine().random().Value() < HitChance(tuning, player_distance_);
  if (hit) {
    ++shots_hit_;
    if (engine::GameObject* player = Player()) {
      if (Damageable* target = FindInParents<Damageable>(player); target && !target->dead()) {
        const glm::vec3 chest = PlayerChest(*player);
        const glm::vec3 line = chest - Eyes();
        const float length = glm::length(line);
        target->ApplyDamage({.amount = tuning.damagePerShot,
                             .kind = DamageKind::Bullet,
                             .point = chest,
                             .direction = length > 1e-4f ? line / length : transform().forward(),
                             .attacker = &gameObject()});
      }
    }
  }
  // Iterates over a copy, so a listener may add or remove listeners during the call.
  const auto listeners = shot_listeners_;
  for (const auto& listener : listeners) listener(*this, hit);
}

void EnemyController::Alert(const glm::vec3& where) {
  if (!enabled() || state_ == State::Dead) return;
  if (!aware()) {
    last_known_ = where;
    Enter(State::Alerted);
  } else if (!player_visible_) {
    last_known_ = where;
  }
}

void EnemyController::OnDamaged(const DamageInfo& damage) {
  // The shot came from the attacker, or back along its line when the attacker is not known.
  const glm::vec3 from = damage.attacker ? damage.attacker->transform().position()
                                         : damage.point - damage.direction * tuning.attackRange;
  Alert(from);
}

void EnemyController::OnDied() {
  if (state_ != State::Dead) Enter(State::Dead);
}

engine::Routine EnemyController::LieDown() {
  const glm::quat standing = transform().rotation();
  // Multiplied on the right, the tilt is about the enemy's own x axis, so it falls onto its back
  // whichever way it faces.
  const glm::quat lying = standing * glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  for (float t = 0.0f; t < kLieDownSeconds;) {
    co_await engine::NextFrame{};
    t += static_cast<float>(engine().time().deltaTime);
    transform().SetRotation(glm::slerp(standing, lying, std::min(t / kLieDownSeconds, 1.0f)));
  }
}

// Returns true only on arrival; false means either still walking or no route.
bool EnemyController::WalkTowards(const glm::vec3& goal, float speed, float dt) {
  if (!path_planned_ || FlatDistance(goal, path_goal_) > kRepathDistance) PlanPath(goal);
  if (path_.empty()) return false;  // no route there: wait where it is
  path_.back() = goal;              // the goal may have moved a little since the plan
  const glm::vec3 feet = Feet();
  while (path_index_ < path_.size() && FlatDistance(feet, path_[path_index_]) <= kArriveDistance) {
    ++path_index_;
    // At each point reached: straight to the goal when nothing stands in the way.
    if (path_index_ + 1 < path_.size() && ClearWalk(feet, goal)) path_index_ = path_.size() - 1;
  }
  if (path_index_ >= path_.size()) return true;
  const glm::vec3 target = path_[path_index_];
  const glm::vec3 to = Flat(target - feet);
  const float distance = glm::length(to);
  TurnTowards(target, dt);
  // The loop above leaves a target further away than kArriveDistance, so the division is never by
  // zero. The min stops a fast step from passing the point.
  StepCapsule(to / distance * std::min(speed * dt, distance), dt);
  return false;
}

void EnemyController::PlanPath(const glm::vec3& goal) {
  // Set before the search, so a failed one is not repeated each step. The next try comes when the
  // goal has moved past kRepathDistance or the plan is dropped.
  path_planned_ = true;
  path_goal_ = goal;
  path_index_ = 0;
  const glm::vec3 feet = Feet();
  if (!graph || graph->nodes.empty()) {
    path_ = {feet, goal};
    return;
  }
  path_ = graph->Path(feet, goal,
                      [this](const glm::vec3& from, const glm::vec3& to) { return ClearWalk(from, to); });
  // Walks straight to the furthest of the leading points it can (the nearest node may lie behind it).
  if (path_.empty()) return;
  path_index_ = 1;
  while (path_index_ + 1 < path_.size() && ClearWalk(feet, path_[path_index_ + 1])) ++path_index_;
}

bool EnemyController::ClearWalk(const glm::vec3& from, const glm::vec3& to) const {
  const physics::PhysicsWorld* world = World();
  if (!world) return true;
  // Lifts the underside by a step and keeps the top at full height. With height 1.8 and a small
  // radius the capsule is 1.55 high, centred at 1.025, and spans 0.25 to 1.8.
  const float height = std::max(tuning.height - kStepHeight, 2.0f * tuning.radius);
  const glm::vec3 lift = kUp * (kStepHeight + 0.5f * height);
  return !world->SweepCapsule(tuning.radius, height, from + lift, to + lift, kPlanFilter, &gameObject());
}

void EnemyController::StepCapsule(const glm::vec3& move, float dt) {
  stepped_ = true;
  glm::vec3 feet = Feet();
  const physics::PhysicsWorld* world = World();
  if (!world) {
    transform().SetPosition(feet + move);
    return;
  }
  const bool moving = glm::length(move) > 1e-6f;
  // Only a grounded enemy may skip the rest; one in the air has to go on falling.
  if (!moving && grounded_) return;

  // Across: the capsule, lifted by a step so the ground does not stop it, slides along what it meets.
  const physics::Filter filter = physics::DefaultFilter(physics::kEnemy);
  const float height = std::max(tuning.height - kStepHeight, 2.0f * tuning.radius);
  const glm::vec3 lift = kUp * (kStepHeight + 0.5f * height);
  glm::vec3 remaining = Flat(move);
  for (int slide = 0; slide < kMaxSlides; ++slide) {
    const float length = glm::length(remaining);
    if (length < 1e-5f) break;
    const auto hit =
        world->SweepCapsule(tuning.radius, height, feet + lift, feet + lift + remaining, filter, &gameObject());
    if (!hit) {
      feet += remaining;
      break;
    }
    const glm::vec3 direction = remaining / length;
    // Stops short of the contact by kSkin, so the next sweep does not start touching the surface.
    const float travel = std::max(0.0f, hit->fraction * length - kSkin);
    feet += direction * travel;
    glm::vec3 normal = Flat(hit->normal);
    // A floor or ceiling normal has almost no horizontal part and gives no wall to slide along, so
    // the move ends here.
    if (glm::length(normal) < 1e-4f) break;
    normal = glm::normalize(normal);
    remaining = direction * (length - travel);
    // Removes the part heading into the wall. Of a 0.1 move hit halfway, 0.03 is travelled and
    // 0.07 remains; against a wall at 45 degrees about 0.05 of it slides on.
    remaining -= normal * glm::dot(remaining, normal);
  }

  // Down: onto the ground up to a step above the feet or a little below; with none there, a fall.
  const float gravity = -world->gravity.y;
  // In the air the ray reaches as far as this step's fall, so a fast fall cannot pass through the
  // floor. At 5 metres per second, gravity 9.81 and a step of 0.02 that is about 0.104.
  const float drop = grounded_ ? kGroundSnap : (fall_speed_ + gravity * dt) * dt;
  // The ray starts a step above the feet, which is how a low ledge becomes the new ground.
  if (const auto ground =
          world->Raycast(feet + kUp * kStepHeight, -kUp, kStepHeight + drop, kGroundFilter, &gameObject())) {
    feet.y = ground->point.y;
    grounded_ = true;
    fall_speed_ = 0.0f;
  } else {
    grounded_ = false;
    fall_speed_ += gravity * dt;
    feet.y -= fall_speed_ * dt;
  }
  transform().SetPosition(feet);
}

// Returns the degrees still to turn. Wrapping picks the shorter way, so from 170 to -170 it turns
// 20. At 180 degrees a second and a step of 0.02, a wanted 90 turns 3.6 and returns 86.4.
float EnemyController::TurnTowards(const glm::vec3& point, float dt) {
  const glm::vec3 to = Flat(point - Feet());
  // A point straight above or below the feet has no direction and counts as faced.
  if (glm::length(to) < 1e-4f) return 0.0f;
  const float wanted = WrapDegrees(YawOf(to) - yaw_);
  const float step = tuning.turnRateDegrees * dt;
  const float turn = std::clamp(wanted, -step, step);
  yaw_ = WrapDegrees(yaw_ + turn);
  ApplyYaw();
  return std::abs(wanted - turn);
}

void EnemyController::ApplyYaw() {
  transform().SetRotation(glm::angleAxis(glm::radians(yaw_), kUp));
}

glm::vec3 EnemyController::Feet() const {
  return transform().position();
}

glm::vec3 EnemyController::Eyes() const {
  if (head_) return head_->transform().position();
  return Feet() + kUp * (kEyeShare * tuning.height);
}

engine::GameObject* EnemyController::Player() {
  // Searches again only when the reference is empty. A player found earlier may since be inactive,
  // so LookForPlayer checks that itself.
  if (!player_)
    for (engine::GameObject* root : engine().roots())
      if (engine::GameObject* found = FindTagged(*root, "Player")) {
        player_ = found;
        break;
      }
  return player_.get();
}

glm::vec3 EnemyController::PlayerChest(const engine::GameObject& player) const {
  const auto* capsule = player.GetComponent<physics::CapsuleCollider>();
  // Without a capsule on the player object itself, the enemy's own height stands in.
  const float height = capsule ? capsule->height : tuning.height;
  return player.transform().position() + kUp * (kChestShare * height);
}

physics::PhysicsWorld* EnemyController::World() const {
  return physics::PhysicsWorld::Of(engine());
}

}  // namespace shooter
