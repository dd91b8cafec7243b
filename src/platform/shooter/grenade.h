#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "platform/engine/blueprint.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/physics/collision_groups.h"
#include "platform/shooter/tuning.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace physics {
class PhysicsWorld;
}

namespace shooter {

// A blast, as the renderer (a flash), the sound and the HUD hear of it.
struct Explosion {
  double time = -1.0;  // game time; -1 for none yet
  glm::vec3 position{0.0f};
  float radius = 0.0f;
  int damaged = 0;  // Damageables hurt
  int killed = 0;   // of those, alive before the blast and dead after it
};

// What a blast reaches: everything a thrown object would touch (level geometry, props, the player, enemies),
// but not debris.
inline constexpr physics::Filter kBlastFilter{physics::kDynamic, physics::kAll};
// What shields from a blast: level geometry only (a prop or a body does not).
inline constexpr physics::Filter kBlastCoverFilter{physics::kRay, physics::kStatic};

// Damages every Damageable with a shape within tuning.radius of `centre`, once each however many colliders it
// has: tuning.damage at the centre, falling off linearly to 0 at the radius, measured to the nearest of its
// shapes that level geometry does not hide from the centre. `source` (the grenade itself) is left out.
// Reports the blast with the world's current game time.
Explosion Blast(const physics::PhysicsWorld& world, const glm::vec3& centre, const GrenadeSpec& tuning,
                engine::GameObject* attacker, const engine::GameObject* source = nullptr);

// A live grenade: counts its fuse down in game time, then blasts where it lies, plays the explosion there,
// tells `onExplode` and removes its object.
class Grenade : public engine::Behaviour {
 public:
  GrenadeSpec tuning;
  engine::Ref<engine::GameObject> thrower;  // the attacker of the blast's damage
  std::function<void(const Explosion&)> onExplode;

  void Update() override;
  // Blasts now (once); the fuse calls it.
  void Explode();
  // Game time until the fuse runs out.
  double fuseLeft() const { return tuning.fuseSeconds - burnt_; }

 private:
  double burnt_ = 0;  // game time the fuse has burnt
  bool exploded_ = false;
};

// A grenade as the world builds it: a small metal ball (sphere collider in the dynamic group, a rigid body
// with continuous detection so it does not pass through thin walls) with its fuse, at `position`.
engine::Blueprint GrenadeBlueprint(const GrenadeSpec& tuning, const glm::vec3& position,
                                   engine::Ref<engine::GameObject> thrower,
                                   std::function<void(const Explosion&)> on_explode);

// Throws one from the thrower's eye at `origin` along the view `direction`: spawned just ahead of the eye
// (never through a wall in front of it), flying at tuning.throwSpeed along the view plus tuning.upSpeed upwards,
// never colliding with the thrower's own colliders. Returns the grenade's object, or nullptr when the scene
// has no physics.
engine::GameObject* ThrowGrenade(engine::Engine& engine, const GrenadeSpec& tuning, const glm::vec3& origin,
                                 const glm::vec3& direction, engine::GameObject* thrower,
                                 std::function<void(const Explosion&)> on_explode = nullptr);

}  // namespace shooter
