/*
 * Tweens an object's local position or scale between two vectors. The free functions get the
 * object's tween and call Run, which stores the ends and the curve before Begin; Apply then writes
 * the blend for a given progress.
 */
#include "platform/tween/local_tweens.h"

#include <utility>

#include <glm/common.hpp>

namespace tween {

void LocalMoveTween::Run(glm::vec3 to, float duration, Ease ease, std::function<void()> on_complete) {
  // The start is read at each Run, so a replaced move goes on from where the object is now.
  from_ = transform().localPosition;
  to_ = to;
  ease_ = ease;
  Begin(duration, std::move(on_complete));
}

void LocalMoveTween::Apply(float progress) {
  // The eased value may pass 1, and mix then extrapolates: from 0 to 10 at 1.088 gives 10.88.
  transform().localPosition = glm::mix(from_, to_, Evaluate(ease_, progress));
}

void LocalScaleTween::Run(glm::vec3 to, float duration, Ease ease, std::function<void()> on_complete) {
  from_ = transform().localScale;
  to_ = to;
  ease_ = ease;
  Begin(duration, std::move(on_complete));
}

void LocalScaleTween::Apply(float progress) {
  transform().localScale = glm::mix(from_, to_, Evaluate(ease_, progress));
}

LocalMoveTween& MoveLocal(engine::GameObject& object, glm::vec3 to, float duration, Ease ease,
                          std::function<void()> on_complete) {
  auto& tween = TweenOf<LocalMoveTween>(object);
  tween.Run(to, duration, ease, std::move(on_complete));
  return tween;
}

LocalScaleTween& ScaleLocal(engine::GameObject& object, glm::vec3 to, float duration, Ease ease,
                            std::function<void()> on_complete) {
  auto& tween = TweenOf<LocalScaleTween>(object);
  tween.Run(to, duration, ease, std::move(on_complete));
  return tween;
}

}  // namespace tween
