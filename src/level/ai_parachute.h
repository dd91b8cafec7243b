#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace physics {
class Rigidbody;
}

// An enemy coming down under a canopy. For its first second (of real time) it hangs still; then it falls
// slowly under physics with the landing watch on, and reaching the ground (height 0) alive fails the
// mission at once. Its own AI neither walks nor shoots in the air. Shot dead on the way down, it ends the
// watch: the canopy goes and the body drops to the ground, failing nothing.
class AIParachute : public engine::Behaviour {
 public:
  engine::Ref<physics::Rigidbody> rigidbody;
  engine::Ref<engine::GameObject> parachuteObject;
  bool checkForGround = false;

  // The fall: drag damps the velocity whatever the mass, so a body of a person's mass at drag 5 settles at
  // g (1 / 5 + step), about 2.2 m/s at the 0.02 s step, the same slow descent as a weightless body, without
  // a mass a physics engine cannot hold.
  static constexpr float kMass = 70.0f;
  static constexpr float kDrag = 5.0f;
  static constexpr double kHangSeconds = 1.0;
  static constexpr float kGroundHeight = 0.0f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  engine::Routine DelayedRigidBodyManager();

  bool landed() const { return landed_; }

 private:
  void OnKilled();
  void Hold();

  bool landed_ = false;
  bool dead_ = false;
  engine::RoutineHandle descent_;
};
