#pragma once

namespace tween {

// Easing curves: how far along its change a tween is (0 at the start, 1 at the end) for a share of its
// time. The Back curves overshoot the end a little before they settle.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };

// What a tween uses unless it is told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve's value at `t`, with `t` held to 0..1 (a value that is not a number counts as the end).
float Evaluate(Ease ease, float t);

}  // namespace tween
