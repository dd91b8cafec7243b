#pragma once

#include "platform/engine/component.h"

// Bound to the end of a dialog's entrance clip: the dialog's contents appear once the dialog has arrived.
class AnimationEventHandler : public engine::Behaviour {
 public:
  // Shows every child of this object, in child order.
  void DialogueAnimationCompleted();
};
