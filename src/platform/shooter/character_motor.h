#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/collision_groups.h"
#include "platform/shooter/tuning.h"

namespace engine {
class GameObject;
}

namespace physics {
class PhysicsWorld;
}

namespace shooter {

// Where a walking character is and how it moves, between two fixed steps.
struct MotorState {
  glm::vec3 feet{0.0f};      // the bottom of the capsule
  glm::vec3 velocity{0.0f};  // metres per second; on the ground only the horizontal part
  bool grounded = false;
  glm::vec3 groundNormal{0.0f, 1.0f, 0.0f};  // the surface stood on, while grounded
  bool jumped = false;                       // this step took off
  bool landed = false;                       // this step touched down after being in the air
};

// What the character asks for in one step.
struct MotorInput {
  glm::vec3 wishVelocity{0.0f};  // horizontal, world space, metres per second (y is ignored)
  bool jump = false;
};

// A swept-capsule character controller (the player, or anything that walks like it). Move is one fixed step:
// gravity while in the air, quick acceleration on the ground and little control in the air, a jump only
// from the ground, sliding along walls, stepping up ledges up to stepHeight, no standing on or walking up
// surfaces steeper than maxSlopeDegrees (they slide the character down), snapping down onto stairs and
// slopes, and no creeping down a walkable slope at rest. Ground counts only while the character is not
// moving away from it, so a jump never lands at its top or on the way up.
//
// The capsule is swept with `filter` (triggers and ray-only bodies never block it); `self` and its
// children are never hit. Pure: the same world, state and input give the same result.
class CharacterMotor {
 public:
  static MotorState Move(const physics::PhysicsWorld& world, const PlayerSpec& tuning, const MotorState& state,
                         const MotorInput& input, float dt, const engine::GameObject* self,
                         physics::Filter filter = physics::DefaultFilter(physics::kPlayer));
};

}  // namespace shooter
