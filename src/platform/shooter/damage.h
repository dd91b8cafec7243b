#pragma once

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace shooter {

enum class DamageKind { Bullet, Melee, Explosion };

struct DamageInfo {
  float amount = 0.0f;
  DamageKind kind = DamageKind::Bullet;
  glm::vec3 point{0.0f};      // where it landed
  glm::vec3 direction{0.0f};  // travel direction of the shot or blast, unit length
  engine::GameObject* attacker = nullptr;
  bool headshot = false;
};

// Anything with hit points that shots, blasts and melee hits can hurt: the player, an enemy, a crate.
// The kit finds it on the hit object or the nearest ancestor that has one.
class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual void ApplyDamage(const DamageInfo& damage) = 0;
  virtual bool dead() const = 0;
};

// A hit by a shot (a ray from the camera) as handed to the object it struck.
struct ShotHit {
  engine::GameObject* object = nullptr;  // the collider's object
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 direction{0.0f};
  float distance = 0.0f;
  float damage = 0.0f;  // the weapon's damage for this ray (a pellet of a shotgun)
  int weaponSlot = 0;
  engine::GameObject* shooter = nullptr;
};

// A component that takes shots on its object: an enemy's body part (head and body multipliers), a practice
// target, a crate. A shot that strikes an object with no receiver hands plain damage to the nearest
// Damageable, or hits the wall.
class ShotReceiver {
 public:
  virtual ~ShotReceiver() = default;
  virtual void OnShot(const ShotHit& hit) = 0;
};

// Finds the first component of `object` or of its nearest ancestor that is a T (ShotReceiver, Damageable).
template <class T, class Object>
T* FindInParents(Object* object) {
  for (Object* o = object; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

}  // namespace shooter
