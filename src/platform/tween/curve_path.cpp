/*
 * Evaluates a cubic Bezier curve and its derivative straight from the weights of the points.
 */
#include "platform/tween/curve_path.h"

namespace tween {

glm::vec3 PointOnCurve(const CurvePoints& p, float t) {
  // At t = 0.5 the weights are 0.125, 0.375, 0.375, 0.125.
  const float u = 1.0f - t;
  return u * u * u * p[0] + 3.0f * u * u * t * p[2] + 3.0f * u * t * t * p[1] + t * t * t * p[3];
}

glm::vec3 CurveDirection(const CurvePoints& p, float t) {
  const float u = 1.0f - t;
  return 3.0f * u * u * (p[2] - p[0]) + 6.0f * u * t * (p[1] - p[2]) + 3.0f * t * t * (p[3] - p[1]);
}

}  // namespace tween
