#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/audio_source.h"
#include "platform/engine/blueprint.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/damage.h"
#include "platform/shooter/player_command.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/tuning.h"
#include "platform/shooter/weapon_manager.h"
#include "support/test_world.h"

namespace shooting_range {

// Table cases print as their names in test output (a test brings it in with a using-declaration beside its
// cases, where the test framework looks for it).
template <class Case>
requires requires(const Case& c) {
  c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// Hit points that remember every hit they took.
class Dummy : public engine::Component, public shooter::Damageable {
 public:
  explicit Dummy(float hit_points = 100.0f) : hitPoints(hit_points) {}
  float hitPoints;
  std::vector<shooter::DamageInfo> taken;

  void ApplyDamage(const shooter::DamageInfo& damage) override {
    taken.push_back(damage);
    hitPoints -= damage.amount;
  }
  bool dead() const override { return hitPoints <= 0.0f; }
  float damageTaken() const {
    float sum = 0.0f;
    for (const auto& d : taken) sum += d.amount;
    return sum;
  }
};

// A body part: remembers each shot and hands its damage, times a multiplier, to the Damageable above it.
class Part : public engine::Component, public shooter::ShotReceiver {
 public:
  float multiplier = 1.0f;
  std::vector<shooter::ShotHit> shots;

  void OnShot(const shooter::ShotHit& hit) override {
    shots.push_back(hit);
    if (auto* body = shooter::FindInParents<shooter::Damageable>(&gameObject()))
      body->ApplyDamage({.amount = hit.damage * multiplier, .point = hit.point, .attacker = hit.shooter});
  }
};

inline std::function<void(engine::GameObject&)> Box(glm::vec3 size, physics::Group group = physics::kStatic) {
  return [=](engine::GameObject& o) {
    auto& box = o.AddComponent<physics::BoxCollider>();
    box.size = size;
    box.filter = physics::DefaultFilter(group);
  };
}

inline std::function<void(engine::GameObject&)> Ball(float radius, glm::vec3 center = {},
                                                     physics::Group group = physics::kEnemy) {
  return [=](engine::GameObject& o) {
    auto& ball = o.AddComponent<physics::SphereCollider>();
    ball.radius = radius;
    ball.center = center;
    ball.filter = physics::DefaultFilter(group);
  };
}

inline std::function<void(engine::GameObject&)> Capsule(float radius, float height, glm::vec3 center,
                                                        physics::Group group = physics::kEnemy) {
  return [=](engine::GameObject& o) {
    auto& capsule = o.AddComponent<physics::CapsuleCollider>();
    capsule.radius = radius;
    capsule.height = height;
    capsule.center = center;
    capsule.filter = physics::DefaultFilter(group);
  };
}

inline std::function<void(engine::GameObject&)> WithDummy(float hit_points) {
  return [=](engine::GameObject& o) { o.AddComponent<Dummy>(hit_points); };
}

// A range with physics and a player at the origin looking along +z: the camera "FirstPersonCamera" at eye
// height, a PlayerInput driven by `command`, an AudioSource, and a WeaponManager holding `weapons`, all
// owned.
struct Range {
  static constexpr float kEyeHeight = 1.6f;

  explicit Range(std::vector<shooter::WeaponSpec> specs = {}) {
    physics = &w.engine.CreateObject("World").AddComponent<physics::PhysicsWorld>();
    player = &w.engine.CreateObject("Player");
    player->SetTag("Player");
    player->AddComponent<engine::AudioSource>();
    player->AddComponent<shooter::PlayerInput>().SetDriver([this] { return command; });
    eye = &player->CreateChild("FirstPersonCamera");
    eye->transform().localPosition = {0.0f, kEyeHeight, 0.0f};
    weapons = &player->AddComponent<shooter::WeaponManager>();
    weapons->SetWeapons(std::move(specs));
    for (const auto& weapon : weapons->weapons()) weapons->SetOwned(weapon.tuning.slot, true);
  }

  engine::GameObject& Spawn(std::string name, glm::vec3 position,
                            std::vector<std::function<void(engine::GameObject&)>> components,
                            std::vector<engine::Blueprint> children = {}) {
    return w.engine.Spawn(engine::Blueprint{.name = std::move(name),
                                            .position = position,
                                            .components = std::move(components),
                                            .children = std::move(children)});
  }
  // Level geometry: a static box centred at `centre`.
  engine::GameObject& Wall(glm::vec3 centre, glm::vec3 size) { return Spawn("Wall", centre, {Box(size)}); }
  // An enemy-like body with hit points: a capsule 1.8 m tall standing on `feet`.
  Dummy& Body(glm::vec3 feet, float hit_points = 100.0f) {
    return *Spawn("Body", feet, {WithDummy(hit_points), Capsule(0.35f, 1.8f, {0.0f, 0.9f, 0.0f})})
                .GetComponent<Dummy>();
  }

  // Frames with the trigger held for `seconds`, then one frame released.
  void Hold(double seconds, double frame = 1.0 / 60.0) {
    command.fire = true;
    w.Wait(seconds, frame);
    command.fire = false;
    w.Frames(1);
  }
  // One frame with the trigger pressed, then frames released for `gap` seconds.
  void Tap(double gap = 0.0) {
    command.fire = true;
    w.Frames(1);
    command.fire = false;
    w.Frames(1);
    if (gap > 0) w.Wait(gap);
  }
  // One frame doing `what` (a reload, a grenade, a weapon key), then back to an empty command.
  template <class F>
  void Once(F what) {
    what(command);
    w.Frames(1);
    command = {};
  }
  int Plays(const std::string& clip) const {
    int count = 0;
    for (const auto& e : w.audio.events)
      if ((e.kind == "play" || e.kind == "oneshot") && e.clip == clip) ++count;
    return count;
  }

  testing_support::TestWorld w;
  physics::PhysicsWorld* physics = nullptr;
  engine::GameObject* player = nullptr;
  engine::GameObject* eye = nullptr;
  shooter::WeaponManager* weapons = nullptr;
  shooter::PlayerCommand command;
};

// A weapon for the range: no spread and no recoil unless a test asks for them.
inline shooter::WeaponSpec Gun(int slot, std::string name) {
  return {.slot = slot,
          .name = std::move(name),
          .damage = 10.0f,
          .fireInterval = 0.1f,
          .clipSize = 100,
          .startSpare = 0,
          .maxSpare = 100,
          .reloadSeconds = 0.5f,
          .range = 100.0f,
          .spreadDegrees = 0.0f,
          .moveSpreadDegrees = 0.0f,
          .pellets = 1,
          .melee = false,
          .automatic = true,
          .recoilDegrees = 0.0f};
}

}  // namespace shooting_range
