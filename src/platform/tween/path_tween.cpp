/*
 * Moves an object along a cubic curve and can turn it to face its travel in the xy plane. MovePath
 * hands the settings to Run, which keeps its own copy of the points; Apply eases the progress once
 * and uses that same value for both position and direction.
 */
#include "platform/tween/path_tween.h"

#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/transform.h"

namespace tween {

void PathTween::Run(const CurvePoints& points, float duration, bool face_along_path_2d, Ease ease,
                    std::function<void()> on_complete) {
  points_ = points;
  face_along_ = face_along_path_2d;
  ease_ = ease;
  Begin(duration, std::move(on_complete));
}

void PathTween::Apply(float progress) {
  const float t = Evaluate(ease_, progress);
  engine::Transform& own = transform();
  own.SetPosition(PointOnCurve(points_, t));
  if (!face_along_) return;
  const glm::vec3 direction = CurveDirection(points_, t);
  // Where the curve stands still there is no direction to face: keep the last one.
  if (direction.x == 0.0f && direction.y == 0.0f) return;
  // The angle is about the z axis, so local +x points along the path: direction (0, 1) gives 90
  // degrees. The direction's z is ignored.
  own.SetRotation(glm::angleAxis(std::atan2(direction.y, direction.x), glm::vec3(0, 0, 1)));
}

PathTween& MovePath(engine::GameObject& object, const CurvePoints& points, float duration,
                    bool face_along_path_2d, std::function<void()> on_complete, Ease ease) {
  auto& tween = TweenOf<PathTween>(object);
  tween.Run(points, duration, face_along_path_2d, ease, std::move(on_complete));
  return tween;
}

}  // namespace tween
