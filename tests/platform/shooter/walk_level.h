#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/blueprint.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "support/test_world.h"

namespace shooter_test {

// A scene with a physics world and static level geometry to walk on, stepped at 0.02 s.
struct WalkLevel {
  WalkLevel() {
    w.engine.time().fixedDeltaTime = 0.02;
    world = &w.engine.CreateObject("World").AddComponent<physics::PhysicsWorld>();
  }

  // The endless ground at y = 0.
  void AddGround() {
    w.engine.Spawn({.name = "Ground",
                    .components = {[](engine::GameObject& o) { o.AddComponent<physics::PlaneCollider>(); }}});
  }

  // A static box: centre, full extents, Euler angles in degrees.
  engine::GameObject& AddBox(const std::string& name, glm::vec3 centre, glm::vec3 size, glm::vec3 euler = {},
                             bool trigger = false) {
    return w.engine.Spawn({.name = name,
                           .position = centre,
                           .euler = euler,
                           .components = {[size, trigger](engine::GameObject& o) {
                             auto& box = o.AddComponent<physics::BoxCollider>();
                             box.size = size;
                             box.isTrigger = trigger;
                             if (trigger) box.filter = physics::DefaultFilter(physics::kTrigger);
                           }}});
  }

  testing_support::TestWorld w;
  physics::PhysicsWorld* world = nullptr;
};

}  // namespace shooter_test
