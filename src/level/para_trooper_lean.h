#pragma once

#include "platform/engine/component.h"

// On the paratrooper's model, beside its animator: shows the steering flags "isLeft" and "isRight" by
// leaning the model into the turn, and levels it out again when neither is set.
class ParaTrooperLean : public engine::Behaviour {
 public:
  float leanDegrees = 18;
  float degreesPerSecond = 60;

  void Update() override;

 private:
  float lean_ = 0;  // degrees of roll, right positive
};
