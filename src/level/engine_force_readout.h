#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class HelicopterController;

// On the engine-force text of the landing: writes the flight model's engine force each frame.
class EngineForceReadout : public engine::Behaviour {
 public:
  engine::Ref<HelicopterController> helicopter;

  void Update() override;
};
