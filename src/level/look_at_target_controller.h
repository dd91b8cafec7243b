#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

// Keeps its object facing a target (the route's arrow points at the next checkpoint): after every frame,
// turning smoothly at `damping`, or at once without `smooth`.
class LookAtTargetController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Target;
  bool smooth = true;
  float damping = 6;

  void LateUpdate() override;
};
