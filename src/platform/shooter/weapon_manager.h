#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/shooter/grenade.h"
#include "platform/shooter/tuning.h"
#include "platform/shooter/weapon.h"

namespace engine {
class GameObject;
}

namespace shooter {

class PlayerInput;

// The player's marksmanship, as a mission's results show it. A shot is a pull of a firearm's trigger that
// fires a round (a shotgun's blast of pellets is one shot); it is a hit when a ray of it did damage to an
// enemy, and a headshot when one did damage to an enemy's head. The knife's swings and thrown grenades are
// no shots (their kills count in kills()).
struct Marksmanship {
  int shots = 0;
  int hits = 0;
  int headshots = 0;
};

// One pull of the trigger, as the HUD (hit and kill markers) and the console report it.
struct ShotReport {
  double time = -1.0;  // game time; -1 before the first shot
  int slot = 0;
  int rays = 0;           // rays cast: a shotgun's pellets, 1 otherwise
  int raysOnTarget = 0;   // rays that struck something with a shot receiver or hit points
  int kills = 0;          // Damageables the shot killed (alive before, dead after)
  bool hit = false;       // raysOnTarget > 0
  bool kill = false;      // kills > 0
  bool impact = false;    // some ray struck the world
  bool enemyHit = false;  // some ray did damage to an enemy
  bool headshot = false;  // some ray did damage to an enemy's head
  glm::vec3 point{0.0f};  // where the first ray on target landed, else the first impact on the world
};

// The player's weapons: a component on the player object. Each frame it reads the object's
// PlayerInput::current() and
//   - switches weapon (selectSlot, cycleWeapon), starts a reload (reload),
//   - fires while the trigger is held: a weapon's time counts down in game time and it fires only once that
//     reaches zero, then waits fireInterval again (an automatic weapon keeps firing while held, a
//     semi-automatic one needs a new press); a shot takes a round from the clip; on an empty clip it clicks
//     and reloads by itself when there is spare ammunition; a reload takes reloadSeconds, stops all firing
//     and is cancelled by a weapon switch,
//   - throws a grenade (throwGrenade) while it has one.
// A shot is `pellets` rays from the "FirstPersonCamera" child along its forward, each turned at random
// within spreadDegrees (plus moveSpreadDegrees while the player moves), reaching `range`; see CastShotRay.
// Sounds go through an engine::AudioSource on the player object when it has one: "NAME_shot" ("NAME_swing"
// for a melee weapon), "NAME_reload", "empty_click"; a grenade explodes with "grenade_explosion".
class WeaponManager : public engine::Behaviour {
 public:
  // The mission's weapons in list order (the game's table): slot 1 knife, 2 pistol, 3 shotgun, 4 MP5,
  // 5 AK47, 6 M4, 7 sniper rifle, 10 grenade. Each starts with a full clip and startSpare, none owned.
  void SetWeapons(std::vector<WeaponSpec> weapons);
  const std::vector<Weapon>& weapons() const { return weapons_; }
  // The thrown grenade's numbers.
  GrenadeSpec grenade;

  // Hooks. onShotFired: every firearm shot (not the knife), with where it was fired from, so that enemies
  // can hear it. onWorldImpact: each ray that struck the world (a decal, a puff of dust). onExplosion: each
  // of this player's grenades when it goes off (a flash, enemies hearing it).
  std::function<void(const glm::vec3& from)> onShotFired;
  std::function<void(const glm::vec3& point, const glm::vec3& normal)> onWorldImpact;
  std::function<void(const Explosion&)> onExplosion;

  // --- owned weapons and the weapon in hand
  // A weapon taken away while in hand is swapped for the first weapon owned.
  void SetOwned(int slot, bool owned);
  bool owned(int slot) const;
  // Takes the weapon of `slot` in hand, cancelling a reload. A slot not in the list, not owned, or the
  // grenade is refused with a log line. Selecting the weapon in hand changes nothing.
  bool Select(int slot);
  // The next (+1) or previous (-1) owned weapon in list order, wrapping around; returns the slot now in
  // hand (0: none).
  int NextWeapon(int direction);
  // The weapon taken up when nothing is in hand: the preferred first weapon when it is owned, else the first
  // owned weapon in list order; 0 when none is owned. While nothing is in hand, each frame takes it up.
  int FirstWeaponSlot() const;
  // The preferred first weapon (the level's choice); 0 for none.
  void SetFirstWeaponSlot(int slot) { first_weapon_slot_ = slot; }
  int preferredFirstWeaponSlot() const { return first_weapon_slot_; }
  int currentSlot() const { return current_slot_; }
  // The weapon in hand, or of a slot; nullptr for none.
  const Weapon* current() const;
  const Weapon* weapon(int slot) const;
  int clip() const;
  int spare() const;

  // --- ammunition
  // Starts a reload of the weapon in hand; false when it needs none or has no spare.
  bool Reload();
  bool reloading() const { return reloading_; }
  // Adds spare rounds to the weapon in hand (the mission's ammunition offers), up to its maxSpare; returns
  // how many were taken (0 with no weapon in hand or the knife).
  int AddSpareAmmo(int rounds);
  // The same for the weapon of `slot` (owned or not); for the grenade slot it adds grenades.
  int AddAmmo(int slot, int rounds);
  // The grenades carried: the grenade slot's clip and spare together.
  void SetGrenades(int count);
  int grenades() const;

  // --- from and for the player
  // Movement the command does not show (falling, being pushed) widens the spread too.
  void SetMoving(bool moving) { moving_ = moving; }
  // The view kick of the shots since the last call, in degrees, for the player to add to the pitch.
  float TakeRecoil();

  // --- what happened
  const ShotReport& lastShot() const { return last_shot_; }
  int shotsFired() const { return shots_; }
  int hits() const { return hits_; }    // shots with a ray on target
  int kills() const { return kills_; }  // by shots and by this player's grenades
  const Marksmanship& marksmanship() const { return marksmanship_; }
  // Game times; -infinity before the first.
  double lastHitTime() const { return last_hit_time_; }
  double lastKillTime() const { return last_kill_time_; }
  double lastImpactTime() const { return last_impact_time_; }
  glm::vec3 lastImpactPoint() const { return last_impact_point_; }
  const Explosion& lastExplosion() const { return last_explosion_; }

  void Update() override;

 private:
  Weapon* Find(int slot);
  Weapon* Current() { return Find(current_slot_); }
  PlayerInput* Input();
  engine::GameObject* Camera();
  void AdvanceReload(double dt);
  void FinishReload();
  void PullTrigger(bool held, double dt);
  void Fire(Weapon& weapon);
  void Click(Weapon& weapon);
  void Throw();
  void HearExplosion(const Explosion& explosion);
  void Play(const std::string& clip);

  std::vector<Weapon> weapons_;
  int current_slot_ = 0;
  int first_weapon_slot_ = 0;
  engine::Ref<PlayerInput> input_;
  engine::Ref<engine::GameObject> camera_;
  bool moving_ = false;
  bool moving_by_command_ = false;

  double weapon_time_ = 0;  // until the weapon in hand may fire again
  bool trigger_held_ = false;
  bool trigger_pressed_ = false;  // a press not yet answered by a shot or a click
  bool reloading_ = false;
  double reload_left_ = 0;
  double throw_time_ = 0;  // until the next grenade may leave the hand
  float recoil_ = 0;

  ShotReport last_shot_;
  int shots_ = 0;
  int hits_ = 0;
  int kills_ = 0;
  Marksmanship marksmanship_;
  double last_hit_time_ = -std::numeric_limits<double>::infinity();
  double last_kill_time_ = -std::numeric_limits<double>::infinity();
  double last_impact_time_ = -std::numeric_limits<double>::infinity();
  glm::vec3 last_impact_point_{0.0f};
  Explosion last_explosion_;
};

}  // namespace shooter
