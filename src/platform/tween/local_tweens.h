#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "platform/engine/game_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace tween {

// Moves an object's local position from where it is to a target.
class LocalMoveTween final : public Tween {
 public:
  void Run(glm::vec3 to, float duration, Ease ease, std::function<void()> on_complete);

 private:
  void Apply(float progress) override;
  glm::vec3 from_{0.0f}, to_{0.0f};
  Ease ease_ = kDefaultEase;
};

// Grows or shrinks an object's local scale from what it is to a target.
class LocalScaleTween final : public Tween {
 public:
  void Run(glm::vec3 to, float duration, Ease ease, std::function<void()> on_complete);

 private:
  void Apply(float progress) override;
  glm::vec3 from_{1.0f}, to_{1.0f};
  Ease ease_ = kDefaultEase;
};

// Tweens the local position of `object` to `to` over `duration` seconds, replacing a move it already had.
LocalMoveTween& MoveLocal(engine::GameObject& object, glm::vec3 to, float duration, Ease ease = kDefaultEase,
                          std::function<void()> on_complete = {});
// Tweens the local scale of `object` to `to` over `duration` seconds, replacing a scaling it already had.
LocalScaleTween& ScaleLocal(engine::GameObject& object, glm::vec3 to, float duration,
                            Ease ease = kDefaultEase, std::function<void()> on_complete = {});

}  // namespace tween
