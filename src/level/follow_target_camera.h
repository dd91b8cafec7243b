#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

// A camera rig that trails its target each physics step: it moves part of the way to the target's position
// and turns part of the way to look level along the target's heading.
class FollowTargetCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Target;
  float PositionFolowForce = 5;
  float RotationFolowForce = 5;

  void FixedUpdate() override;
};
