#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

// The skeleton progress picture of the Halloween campaign: one part per level, in level order. When it
// starts it shows the parts earned up to the level being played and animates the newest one; on the last
// level the whole skeleton comes alive (the newest part's first child animates too). The mission scene is
// built afresh for every level, so reading the level once at the start is always current.
class SkeletonImageHandler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> SkeletonParts;

  void Start() override;
  // Shows the parts of level `n` (clamped to the parts there are).
  void ShowParts(int n);

  static constexpr int kWholeSkeletonLevel = 10;
};
