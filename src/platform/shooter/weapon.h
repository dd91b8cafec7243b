#pragma once

#include <glm/vec3.hpp>

#include "platform/shooter/tuning.h"

namespace engine {
class GameObject;
class Random;
}  // namespace engine

namespace physics {
class PhysicsWorld;
}

namespace shooter {

inline constexpr int kKnifeSlot = 1;
inline constexpr int kGrenadeSlot = 10;

// One weapon of the player's list: its numbers, whether the player has it, and the rounds it holds. A melee
// weapon holds none; the grenade slot's clip and spare together are the grenades carried.
struct Weapon {
  WeaponSpec tuning;
  bool owned = false;
  int clip = 0;
  int spare = 0;

  bool usesAmmo() const { return !tuning.melee; }
  // The grenade is thrown with its own control; it is never the weapon in hand.
  bool holdable() const { return tuning.slot != kGrenadeSlot; }
  // Rounds a reload moves from the spare into the clip.
  int RoundsToReload() const;
  // Moves them; returns how many moved.
  int Reload();
  // Adds to the spare up to maxSpare; returns how many were taken.
  int AddSpare(int rounds);
};

// A direction at most `degrees` away from `forward`, spread evenly over the opening of that cone.
glm::vec3 SpreadDirection(const glm::vec3& forward, float degrees, engine::Random& random);

// What one ray of a shot struck.
struct RayOutcome {
  enum class Struck { Nothing, Target, World };
  Struck struck = Struck::Nothing;
  bool kill = false;      // the struck Damageable was alive before the ray and dead after it
  bool enemyHit = false;  // the ray did damage to an enemy (EnemyHealth)
  bool headshot = false;  // ... and that damage was a hit on the head
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  engine::GameObject* object = nullptr;
};

// Casts one ray of a shot of `tuning` (a pellet, a bullet, the knife's reach) and hands the hit on: to a
// ShotReceiver on the struck object or its ancestors; without one, as plain damage to a Damageable there
// (Bullet, or Melee for the knife); otherwise it struck the world. The shooter's own object is never hit.
RayOutcome CastShotRay(const physics::PhysicsWorld& world, const glm::vec3& origin,
                       const glm::vec3& direction, const WeaponSpec& tuning, engine::GameObject& shooter);

}  // namespace shooter
