/*
 * Supplies the physics tests with a ready engine and short factories for blueprints. A factory
 * such as BoxShape or Body returns a closure that adds one component and sets its fields when the
 * blueprint is spawned, so a whole object fits in one expression. Probe attaches a ContactProbe,
 * which turns physics callbacks into strings in a Journal owned by the test.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/blueprint.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/test_world.h"

namespace physics_test {

using Journal = std::vector<std::string>;
using AddComponent = std::function<void(engine::GameObject&)>;

// A whole engine with a physics world on its first root object.
struct PhysicsScene {
  // Has to stay the first member: the two references below are initialised from it, in order of
  // declaration.
  testing_support::TestWorld w;
  engine::Engine& engine = w.engine;
  physics::PhysicsWorld& world = w.engine.CreateObject("Physics").AddComponent<physics::PhysicsWorld>();

  engine::GameObject& Spawn(const engine::Blueprint& blueprint) { return engine.Spawn(blueprint); }
  // Fixed steps of 0.02 s, one per frame.
  void Steps(int count) { w.Frames(count, 0.02); }
};

inline AddComponent Plane() {
  return [](engine::GameObject& o) { o.AddComponent<physics::PlaneCollider>(); };
}
inline AddComponent BoxShape(glm::vec3 size = glm::vec3(1.0f), glm::vec3 center = glm::vec3(0.0f)) {
  // Captures by value, since the closure runs at spawn time, when the factory's parameters are
  // gone.
  return [=](engine::GameObject& o) {
    auto& box = o.AddComponent<physics::BoxCollider>();
    box.size = size;
    box.center = center;
  };
}
inline AddComponent SphereShape(float radius) {
  return [=](engine::GameObject& o) { o.AddComponent<physics::SphereCollider>().radius = radius; };
}
inline AddComponent VolumeShape(glm::vec3 size) {
  return [=](engine::GameObject& o) {
    auto& box = o.AddComponent<physics::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
  };
}
inline AddComponent Body(float mass = 1.0f, bool gravity = true) {
  return [=](engine::GameObject& o) {
    auto& body = o.AddComponent<physics::Rigidbody>();
    body.mass = mass;
    body.useGravity = gravity;
  };
}

inline engine::Blueprint Ground() {
  return {.name = "Ground", .components = {Plane()}};
}
// A unit box with a body, unless `mass` is 0 (static geometry).
inline engine::Blueprint Box(std::string name, glm::vec3 position, float mass = 1.0f) {
  engine::Blueprint b{.name = std::move(name), .position = position, .components = {BoxShape()}};
  // Without a Rigidbody the collider is static geometry; a negative mass ends up here too.
  if (mass > 0) b.components.push_back(Body(mass));
  return b;
}

// Writes what physics tells its object into a journal: "Self:Enter:Other", "Self:Exit:Other",
// "Self:Hit:Other", and keeps the collisions.
struct ContactProbe : engine::Behaviour, physics::TriggerListener {
  // The journal is not owned and must outlive the object that carries the probe.
  explicit ContactProbe(Journal* journal) : journal_(journal) {}
  void OnTriggerEnter(engine::Collider& other) override { Note("Enter", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("Exit", other); }
  void OnCollisionEnter(const engine::Collision& collision) override {
    Note("Hit", *collision.collider);
    // Keeps a copy for later checks, but the object and collider pointers in it are good only
    // while the other object lives.
    collisions.push_back(collision);
  }
  void Note(const char* what, engine::Collider& other) {
    // The probe's own object comes first, so one contact gives two different strings when both
    // sides carry a probe, such as "Ground:Hit:Box" and "Box:Hit:Ground".
    journal_->push_back(gameObject().name() + ":" + what + ":" + other.gameObject().name());
  }
  std::vector<engine::Collision> collisions;
  Journal* journal_;
};

inline AddComponent Probe(Journal* journal) {
  return [=](engine::GameObject& o) { o.AddComponent<ContactProbe>(journal); };
}

}  // namespace physics_test
