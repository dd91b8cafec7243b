/*
 * Flies the object along a curve set by its path points, then removes it after a short pause.
 * Arrival and a missing point both end in DestoryObejct, so the object goes away either way.
 */
#include "level/bezier_animation_custom.h"

#include <cstddef>

#include "platform/engine/engine.h"
#include "platform/tween/path_tween.h"

namespace {

constexpr double kRemoveAfterArrivalSeconds = 0.1;

}  // namespace

void BezierAnimationCustom::Start() {
  MoveObject();
}

void BezierAnimationCustom::MoveObject() {
  tween::CurvePoints points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Without its four points there is no curve to fly: the object is done at once.
    if (i >= pathpoints.size() || !pathpoints[i]) {
      DestoryObejct();
      return;
    }
    // Positions are collected before the flight starts, so an incomplete path never begins a
    // partial one.
    points[i] = pathpoints[i]->transform().position();
  }
  engine::Ref<BezierAnimationCustom> self(this);
  auto& flight = tween::TweenOf<tween::PathTween>(gameObject());
  flight.ignoreTimeScale = ignoreTimeScale;
  flight.Run(points, Delay, /*face_along_path_2d=*/true, tween::kDefaultEase, [self] {
    if (self) self->DestoryObejct();
  });
}

void BezierAnimationCustom::DestoryObejct() {
  StartCoroutine(RemoveAfterArrival());
}

engine::Routine BezierAnimationCustom::RemoveAfterArrival() {
  // The pause follows the same clock as the flight; in scaled time it would not end while the game
  // is paused.
  if (ignoreTimeScale)
    co_await engine::WaitForSecondsRealtime(kRemoveAfterArrivalSeconds);
  else
    co_await engine::WaitForSeconds(kRemoveAfterArrivalSeconds);
  engine().Destroy(gameObject());
}
