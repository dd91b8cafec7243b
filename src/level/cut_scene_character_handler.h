#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

// The landing's figures of the characters: on the first level, the chosen character's figure shows when
// the landing wakes.
class CutSceneCharacterHandler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> LandingChars;

  static constexpr int kLevel = 1;

  void Awake() override;
  void LandingCharOn();
};
