#pragma once

#include "platform/engine/component.h"

// Shows an interstitial when the scene calls CallAd (bound to an animation event or a control).
class handleAnimationAd : public engine::Behaviour {
 public:
  void CallAd();
};
