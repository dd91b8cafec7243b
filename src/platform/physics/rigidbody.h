#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/physics/collision_groups.h"

class btRigidBody;

namespace physics {

class Collider;
class PhysicsWorld;

// How AddForce treats its vector, as Unity's ForceMode: Force and Acceleration act over the fixed step they
// are applied in (continuous), Impulse and VelocityChange at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body moved by physics. Its shape is the collider(s) of the same object (several become one compound).
// Forces and torques applied in FixedUpdate act during the step that follows. After each step the body
// writes its pose into the transform; a kinematic body instead follows its transform (or MovePosition).
// Moving the transform of a dynamic body puts the body there. Bodies turn about their object's origin and
// never sleep. The fields may change at any time; the next step applies them.
class Rigidbody : public engine::Behaviour {
 public:
  Rigidbody();  // out of line, with the destructor, where Impl is complete
  ~Rigidbody() override;
  float mass = 1.0f;
  // Linear and angular damping per second, as Unity's drag: each step of dt scales the velocity by
  // 1 / (1 + drag * dt).
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;       // no angular motion (upright characters, the player)
  bool continuousDetection = false;  // swept tests for fast small bodies (grenades)

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // radians per second, world space
  void SetAngularVelocity(const glm::vec3& w);

  void AddForce(const glm::vec3& world_force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& local_force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& world_torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const glm::vec3& local_torque, ForceMode mode = ForceMode::Force);
  // Kinematic bodies: move there during the next step (pushing what is in the way); the transform follows
  // after the step. A dynamic body is put there before the next step, keeping its velocity.
  void MovePosition(const glm::vec3& world_position);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace physics
