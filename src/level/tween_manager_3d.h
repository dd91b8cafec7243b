#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/tween/ease.h"

// An entrance: each time the object is shown it jumps to its start position and scale and tweens to its
// end ones. An axis that is not tweened keeps its place, except z, which stands at endZ.
class TweenManager3D : public engine::Behaviour {
 public:
  bool isScale = false;
  float startScale = 2;
  bool isPosition = true;
  bool isX = false;
  float startX = 0, endX = 0;
  bool isY = true;
  float startY = 0, endY = 0;
  bool isZ = true;
  float startZ = 0, endZ = 0;
  // Seconds; 0 or less puts the end values at once.
  float duration = 1;
  tween::Ease ease = tween::Ease::Linear;
  // The object whose transform is tweened: its own, taken when it is shown.
  engine::Ref<engine::GameObject> rect;

  void OnEnable() override;
};
