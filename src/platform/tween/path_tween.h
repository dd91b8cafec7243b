#pragma once

#include <functional>

#include "platform/engine/game_object.h"
#include "platform/tween/curve_path.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace tween {

// Moves an object's world position along a four-point curve path, optionally turning it about its z axis
// to face along the path (a picture flying across a flat screen).
class PathTween final : public Tween {
 public:
  void Run(const CurvePoints& points, float duration, bool face_along_path_2d, Ease ease,
           std::function<void()> on_complete);

 private:
  void Apply(float progress) override;
  CurvePoints points_{};
  bool face_along_ = false;
  Ease ease_ = kDefaultEase;
};

// Moves `object` along `points` over `duration` seconds, replacing a path move it already had; calls
// `on_complete` at the end.
PathTween& MovePath(engine::GameObject& object, const CurvePoints& points, float duration,
                    bool face_along_path_2d, std::function<void()> on_complete = {},
                    Ease ease = kDefaultEase);

}  // namespace tween
