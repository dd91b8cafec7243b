#pragma once

#include <array>

#include <glm/vec3.hpp>

namespace tween {

// A four-point curve path (a cubic Bezier curve), in the tweening library's order: point 0 is the start and
// point 3 the end; point 2 is the control point next to the start and point 1 the one next to the end.
using CurvePoints = std::array<glm::vec3, 4>;

// The point of the curve at `t` (0 the start, 1 the end).
glm::vec3 PointOnCurve(const CurvePoints& points, float t);
// The curve's direction of travel at `t` (its derivative; zero where the curve stands still).
glm::vec3 CurveDirection(const CurvePoints& points, float t);

}  // namespace tween
