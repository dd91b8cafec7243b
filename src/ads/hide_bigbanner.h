#pragma once

#include "platform/engine/component.h"

// Hides the large banner whenever its object is shown.
class HideBigbanner : public engine::Behaviour {
 public:
  void OnEnable() override;
};
