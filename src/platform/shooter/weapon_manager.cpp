/*
 * Runs the player's weapons: which one is in hand, its ammunition, reload and firing, and the
 * grenades, which have their own slot and cooldown. Each Update() takes the frame's command and
 * applies selection, reload, trigger and throw in that order, so a weapon chosen this frame can
 * fire this frame. Fire() and HearExplosion() feed the shared kill count and the times that can be
 * read later. Slot 0 means an empty hand, and a change of weapon cancels a running reload.
 */
#include "platform/shooter/weapon_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/player_input.h"

namespace shooter {
namespace {

// Float intervals and summed frame times land a rounding error past the frame they belong to; a
// microsecond of game time absorbs it.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// Replaces the whole list, so pointers from an earlier Find() no longer hold. The new weapons
// start loaded but not owned; SetOwned() has to grant them before they can be selected.
void WeaponManager::SetWeapons(std::vector<WeaponSpec> specs) {
  weapons_.clear();
  current_slot_ = 0;
  reloading_ = false;
  for (WeaponSpec& tuning : specs) {
    if (Find(tuning.slot)) {
      engine().log().Write("WeaponManager: slot " + std::to_string(tuning.slot) +
                           " is listed twice; the first stays");
      continue;
    }
    Weapon weapon{.tuning = std::move(tuning)};
    if (weapon.usesAmmo()) {
      weapon.clip = std::max(0, weapon.tuning.clipSize);
      // The inner max keeps the clamp's upper bound from falling below 0 when maxSpare is
      // negative.
      weapon.spare = std::clamp(weapon.tuning.startSpare, 0, std::max(0, weapon.tuning.maxSpare));
    }
    weapons_.push_back(std::move(weapon));
  }
}

Weapon* WeaponManager::Find(int slot) {
  for (Weapon& weapon : weapons_)
    if (weapon.tuning.slot == slot) return &weapon;
  return nullptr;
}

const Weapon* WeaponManager::weapon(int slot) const {
  // Find() changes nothing itself, so the cast only lets const callers share its search.
  return const_cast<WeaponManager*>(this)->Find(slot);
}

const Weapon* WeaponManager::current() const {
  return weapon(current_slot_);
}

int WeaponManager::clip() const {
  return current() ? current()->clip : 0;
}
int WeaponManager::spare() const {
  return current() ? current()->spare : 0;
}

void WeaponManager::SetOwned(int slot, bool owned) {
  Weapon* weapon = Find(slot);
  if (!weapon) {
    engine().log().Write("WeaponManager: no weapon in slot " + std::to_string(slot) + " to grant");
    return;
  }
  weapon->owned = owned;
  // Taking away the weapon in hand empties the hand first, then falls back to another owned one;
  // if there is none, the slot stays 0.
  if (!owned && slot == current_slot_) {
    current_slot_ = 0;
    reloading_ = false;
    if (const int first = FirstWeaponSlot()) Select(first);
  }
}

bool WeaponManager::owned(int slot) const {
  const Weapon* w = weapon(slot);
  return w && w->owned;
}

bool WeaponManager::Select(int slot) {
  const Weapon* weapon = Find(slot);
  std::string refusal;
  if (!weapon)
    refusal = "there is no weapon in slot " + std::to_string(slot);
  else if (!weapon->holdable())
    refusal = "grenades are thrown, not held (slot " + std::to_string(slot) + ")";
  else if (!weapon->owned)
    refusal = "the weapon of slot " + std::to_string(slot) + " is not owned";
  if (!refusal.empty()) {
    engine().log().Write("WeaponManager: " + refusal);
    return false;
  }
  // Choosing the weapon already in hand succeeds without disturbing its reload.
  if (slot == current_slot_) return true;
  current_slot_ = slot;
  // Rounds move only when a reload finishes, so cancelling one loses nothing. Clearing the press
  // means a trigger still held from the old weapon does not fire a new single-shot one until it is
  // released and pulled again.
  reloading_ = false;
  trigger_pressed_ = false;
  return true;
}

int WeaponManager::NextWeapon(int direction) {
  const int count = static_cast<int>(weapons_.size());
  if (direction == 0 || count == 0) return current_slot_;
  const int step = direction > 0 ? 1 : -1;
  int index = -1;
  for (int i = 0; i < count; ++i)
    if (weapons_[i].tuning.slot == current_slot_) index = i;
  if (index < 0) index = step > 0 ? -1 : count;  // from nothing in hand: the first (or last) owned
  // At most one full lap, ending on the starting weapon; if no other qualifies, that one stays in
  // hand.
  for (int tried = 0; tried < count; ++tried) {
    // The second modulo handles a step below zero: from index 0 of 4, a step of -1 gives -1, then
    // 3.
    index = ((index + step) % count + count) % count;
    const Weapon& candidate = weapons_[index];
    if (candidate.owned && candidate.holdable()) {
      Select(candidate.tuning.slot);
      break;
    }
  }
  return current_slot_;
}

int WeaponManager::FirstWeaponSlot() const {
  if (const Weapon* preferred = weapon(first_weapon_slot_);
      preferred && preferred->owned && preferred->holdable())
    return first_weapon_slot_;
  for (const Weapon& weapon : weapons_)
    if (weapon.owned && weapon.holdable()) return weapon.tuning.slot;
  return 0;
}

bool WeaponManager::Reload() {
  Weapon* weapon = Current();
  // Refuses when the clip is full, the spare is empty or the weapon is melee, so no sound plays
  // for a reload that would move nothing.
  if (!weapon || reloading_ || weapon->RoundsToReload() == 0) return false;
  reloading_ = true;
  reload_left_ = std::max(0.0f, weapon->tuning.reloadSeconds);
  Play(weapon->tuning.name + "_reload");
  if (reload_left_ <= kTimeSlack) FinishReload();
  return true;
}

void WeaponManager::AdvanceReload(double dt) {
  if (!reloading_) return;
  reload_left_ -= dt;
  if (reload_left_ <= kTimeSlack) FinishReload();
}

void WeaponManager::FinishReload() {
  reloading_ = false;
  // The rounds are worked out now, not when the reload began, so spare picked up meanwhile counts.
  if (Weapon* weapon = Current()) weapon->Reload();
}

int WeaponManager::AddSpareAmmo(int rounds) {
  Weapon* weapon = Current();
  return weapon ? weapon->AddSpare(rounds) : 0;
}

int WeaponManager::AddAmmo(int slot, int rounds) {
  Weapon* weapon = Find(slot);
  if (!weapon) {
    engine().log().Write("WeaponManager: no weapon in slot " + std::to_string(slot) + " for ammunition");
    return 0;
  }
  return weapon->AddSpare(rounds);
}

void WeaponManager::SetGrenades(int count) {
  Weapon* slot = Find(kGrenadeSlot);
  if (!slot) {
    engine().log().Write("WeaponManager: no grenade slot in this mission's weapons");
    return;
  }
  count = std::max(0, count);
  // With a clip size of 1, a count of 5 is stored as 1 in the clip and 4 spare. The spec's
  // maxSpare is not applied here.
  slot->clip = std::min(count, std::max(0, slot->tuning.clipSize));
  slot->spare = count - slot->clip;
}

int WeaponManager::grenades() const {
  const Weapon* slot = weapon(kGrenadeSlot);
  return slot ? slot->clip + slot->spare : 0;
}

float WeaponManager::TakeRecoil() {
  // Reading clears the sum, so a kick is handed out once even when several shots have added to it.
  return std::exchange(recoil_, 0.0f);
}

PlayerInput* WeaponManager::Input() {
  if (!input_) input_ = GetComponent<PlayerInput>();
  return input_.get();
}

engine::GameObject* WeaponManager::Camera() {
  if (!camera_) camera_ = gameObject().Find("FirstPersonCamera");
  return camera_.get();
}

void WeaponManager::Update() {
  const double dt = engine().time().deltaTime;
  const PlayerCommand command = Input() ? Input()->current() : PlayerCommand{};
  if (command.selectSlot != 0)
    Select(command.selectSlot);
  else if (command.cycleWeapon != 0)
    NextWeapon(command.cycleWeapon);
  // A first weapon granted (a pickup, the mission's set-up) comes into the empty hand.
  if (current_slot_ == 0)
    if (const int first = FirstWeaponSlot()) Select(first);
  moving_by_command_ = command.move.x != 0.0f || command.move.y != 0.0f;

  // Advanced before a new reload can start, so that reload is not charged for the frame that began
  // it, and before the trigger, so a weapon whose reload ends now can fire at once.
  AdvanceReload(dt);
  if (command.reload) Reload();
  PullTrigger(command.fire, dt);

  throw_time_ = std::max(0.0, throw_time_ - dt);
  if (command.throwGrenade) Throw();
}

void WeaponManager::PullTrigger(bool held, double dt) {
  // A press is remembered while the trigger stays down: a single-shot weapon pulled during its
  // wait fires when ready, but releasing early forgets the press.
  trigger_pressed_ = held && (trigger_pressed_ || !trigger_held_);
  trigger_held_ = held;
  // Only time spent waiting counts down: a weapon that has been ready for a while fires now and then waits a
  // whole interval, while the overshoot of the frame that made it ready carries into the next interval.
  if (weapon_time_ > 0) weapon_time_ -= dt;
  Weapon* weapon = Current();
  const bool wants = held && weapon && !reloading_ && (weapon->tuning.automatic || trigger_pressed_);
  if (!wants) {
    // Drops any overshoot, so time not spent firing cannot shorten a later interval.
    weapon_time_ = std::max(weapon_time_, 0.0);
    return;
  }
  if (weapon_time_ > kTimeSlack) return;
  trigger_pressed_ = false;
  const double interval = std::max(0.0f, weapon->tuning.fireInterval);
  if (weapon->usesAmmo() && weapon->clip <= 0)
    Click(*weapon);
  else
    Fire(*weapon);
  // An interval of 0.2 s at 0.15 s frames fires at 0, 0.3, 0.45 and 0.6 s: late shots are made up,
  // one a frame at most. An empty click costs an interval too, so it does not sound every frame.
  weapon_time_ += interval;
}

void WeaponManager::Click(Weapon& weapon) {
  Play("empty_click");
  if (weapon.spare > 0) Reload();
}

void WeaponManager::Fire(Weapon& weapon) {
  const WeaponSpec tuning = weapon.tuning;  // a receiver may grant or take weapons while the rays land
  // Taken before the rays land, so callbacks see the count after the shot. From here on the copy
  // is used, since `weapon` may not survive changes to the list.
  if (weapon.usesAmmo()) --weapon.clip;
  const double now = engine().time().time;
  const engine::GameObject* eye = Camera();
  const engine::Transform& view = eye ? eye->transform() : transform();
  const glm::vec3 origin = view.position();
  const glm::vec3 forward = view.forward();
  const float spread =
      tuning.spreadDegrees + (moving_ || moving_by_command_ ? tuning.moveSpreadDegrees : 0.0f);

  ShotReport report{.time = now, .slot = tuning.slot, .rays = std::max(1, tuning.pellets)};
  const physics::PhysicsWorld* world = physics::PhysicsWorld::Of(engine());
  for (int i = 0; i < report.rays; ++i) {
    // Drawn before the check for a world, so a shot uses the same random numbers with or without
    // physics.
    const glm::vec3 direction = SpreadDirection(forward, spread, engine().random());
    if (!world) continue;
    const RayOutcome ray = CastShotRay(*world, origin, direction, tuning, gameObject());
    if (ray.struck == RayOutcome::Struck::Target) {
      // The first target hit sets the report's point, even over an earlier wall impact; a wall's
      // point stands only while no ray has hit a target.
      if (report.raysOnTarget == 0) report.point = ray.point;
      ++report.raysOnTarget;
      if (ray.kill) ++report.kills;
      report.enemyHit = report.enemyHit || ray.enemyHit;
      report.headshot = report.headshot || ray.headshot;
    } else if (ray.struck == RayOutcome::Struck::World) {
      if (!report.impact && report.raysOnTarget == 0) report.point = ray.point;
      report.impact = true;
      last_impact_time_ = now;
      last_impact_point_ = ray.point;
      if (onWorldImpact) onWorldImpact(ray.point, ray.normal);
    }
  }
  report.hit = report.raysOnTarget > 0;
  report.kill = report.kills > 0;

  ++shots_;
  // Counts shots, not rays: eight pellets with three in an enemy make one shot and one hit.
  // Targets that are not enemies add to hits_ below but not here.
  if (!tuning.melee) {
    ++marksmanship_.shots;
    marksmanship_.hits += report.enemyHit ? 1 : 0;
    marksmanship_.headshots += report.headshot ? 1 : 0;
  }
  if (report.hit) {
    ++hits_;
    last_hit_time_ = now;
  }
  if (report.kill) {
    kills_ += report.kills;
    last_kill_time_ = now;
  }
  last_shot_ = report;
  recoil_ += tuning.recoilDegrees;
  Play(tuning.name + (tuning.melee ? "_swing" : "_shot"));
  if (!tuning.melee && onShotFired) onShotFired(origin);
}

void WeaponManager::Throw() {
  if (throw_time_ > kTimeSlack || grenades() <= 0) return;
  const engine::GameObject* eye = Camera();
  const engine::Transform& view = eye ? eye->transform() : transform();
  // The fuse may outlast this component, so the callback holds a Ref and checks it before
  // reporting the blast.
  const engine::Ref<WeaponManager> self(this);
  const engine::GameObject* thrown = ThrowGrenade(engine(), grenade, view.position(), view.forward(),
                                                  &gameObject(), [self](const Explosion& explosion) {
                                                    if (self) self->HearExplosion(explosion);
                                                  });
  // A failed throw costs neither a grenade nor the cooldown.
  if (!thrown) return;
  SetGrenades(grenades() - 1);
  const Weapon* slot = Find(kGrenadeSlot);
  throw_time_ = slot ? std::max(0.0f, slot->tuning.fireInterval) : 0.0;
}

void WeaponManager::HearExplosion(const Explosion& explosion) {
  last_explosion_ = explosion;
  // Grenade kills join the same total as shots, but a blast leaves hits_ and the marksmanship
  // figures alone.
  if (explosion.killed > 0) {
    kills_ += explosion.killed;
    last_kill_time_ = explosion.time;
  }
  if (onExplosion) onExplosion(explosion);
}

void WeaponManager::Play(const std::string& clip) {
  if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(engine::AudioClip{clip});
}

}  // namespace shooter
