/*
 * Checks the tween layer from its pure maths up to objects moving in a running test world. The
 * curve and easing tests call functions directly with hand-computed values. The others start a
 * tween on an object, step the world by fixed frames and compare the transform with the value the
 * easing gives for the elapsed time. Callbacks are counted with local integers captured by
 * reference, which shows both that they run and that they don't run again.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/tween/curve_path.h"
#include "platform/tween/ease.h"
#include "platform/tween/local_tweens.h"
#include "platform/tween/path_tween.h"
#include "platform/tween/rect_motion.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;
using tween::Ease;

// Ten of these frames make up one second of game time. Tests that look for a completed one-second
// tween run at least one more, so rounding in the summed steps can't leave it just short of its
// end.
constexpr double kFrame = 0.1;

// The default tolerance suits values at rest; mid-flight checks pass a wider one because the
// elapsed time is a sum of rounded frame steps.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Start, control next to the end, control next to the start, end: the two controls differ, so a curve
// that took them in the other order misses the quarter point.
const tween::CurvePoints kCurve = {glm::vec3(0, 0, 0), glm::vec3(8, 8, 0), glm::vec3(0, 8, 0),
                                   glm::vec3(8, 0, 0)};

// The quarter point is what tells the control order. With t = 0.25 and u = 0.75 the weights are
// 0.421875 for point 2 and 0.140625 for point 1, so x = 1.125 + 0.125 = 1.25 and y = 4.5. With the
// controls swapped x would be 3.5. At t = 0.5 both controls weigh 0.375, so that point can't tell
// them apart.
TEST(CurvePath, StartsAtPointZeroEndsAtPointThreeAndLeavesTowardPointTwo) {
  struct Case {
    float t;
    glm::vec3 expected;
  };
  // B(t) = u^3 P0 + 3u^2 t P2 + 3u t^2 P1 + t^3 P3.
  const Case cases[] = {
      {0.0f, {0, 0, 0}},
      {0.25f, {0.140625f * 8 + 0.015625f * 8, (0.421875f + 0.140625f) * 8, 0}},
      {0.5f, {4, 6, 0}},
      {1.0f, {8, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectNear(tween::PointOnCurve(kCurve, c.t), c.expected);
  }
  // Out of the start straight toward point 2 (up), into the end coming from point 1 (down).
  EXPECT_GT(tween::CurveDirection(kCurve, 0).y, 0);
  // Exactly zero, since point 2 lies straight above the start and the curve leaves along the line
  // between them.
  EXPECT_EQ(tween::CurveDirection(kCurve, 0).x, 0);
  EXPECT_LT(tween::CurveDirection(kCurve, 1).y, 0);
}

TEST(PathTween, FollowsTheCurveFacingAlongItAndCallsBackOnceAtTheEnd) {
  TestWorld w;
  auto& coin = w.engine.CreateObject("coin");
  int arrivals = 0;
  tween::MovePath(
      coin, kCurve, 1.0f, /*face_along_path_2d=*/true, [&] { ++arrivals; }, Ease::Linear);
  // One millisecond moves the object off the start while its direction is still almost that of the
  // start, hence the loose tolerance on the next check.
  w.Frames(1, 0.001);
  // Just out of the start it heads for point 2, straight up: its right axis turns up the screen.
  ExpectNear(coin.transform().right(), {0, 1, 0}, 1e-2f);
  w.Frames(5, kFrame);
  // The elapsed time is 0.001 + 5 * 0.1 = 0.501 seconds of a one-second linear run, so the curve
  // parameter is 0.501 too.
  ExpectNear(coin.transform().position(), tween::PointOnCurve(kCurve, 0.501f), 1e-3f);
  EXPECT_EQ(arrivals, 0);
  w.Frames(6, kFrame);
  ExpectNear(coin.transform().position(), {8, 0, 0});
  EXPECT_EQ(arrivals, 1);
  // Frames after the end would expose a callback that fires again on each update.
  w.Frames(5, kFrame);
  EXPECT_EQ(arrivals, 1);
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                 Ease::InOutCubic, Ease::InBack, Ease::OutBack}) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_NEAR(tween::Evaluate(e, 0), 0, 1e-6);
    EXPECT_NEAR(tween::Evaluate(e, 1), 1, 1e-6);
    EXPECT_NEAR(tween::Evaluate(e, -3), 0, 1e-6) << "held to the start";
    EXPECT_NEAR(tween::Evaluate(e, 7), 1, 1e-6) << "held to the end";
    // Progress that is not a number counts as finished, so it gives the end value instead of
    // spreading NaN into a transform.
    EXPECT_NEAR(tween::Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 1, 1e-6);
  }
}

TEST(Ease, CurvesShapeTheMiddle) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The in-out curve has two mirrored halves: 2 * 0.25 * 0.25 = 0.125 at a quarter, and 1 - 0.125
  // = 0.875 at three quarters. OutCubic at one half is 1 - 0.5 * 0.5 * 0.5 = 0.875.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutCubic, 0.5f, 0.875f},
  };
  for (const Case& c : cases) EXPECT_NEAR(tween::Evaluate(c.ease, c.t), c.expected, 1e-6) << c.t;
  EXPECT_GT(tween::Evaluate(Ease::OutBack, 0.7f), 1.0f) << "OutBack overshoots before it settles";
  EXPECT_LT(tween::Evaluate(Ease::InBack, 0.2f), 0.0f) << "InBack pulls back first";
}

// A local move and a local scale, each seen halfway through and at the end of a one-second run.
TEST(LocalTweens, ReachTheirTargetAlongTheirEasing) {
  struct Case {
    const char* name;
    bool scale;
    glm::vec3 halfway;
  };
  // Both runs go from 1 to 5, a distance of 4. InQuad has covered 0.5 * 0.5 = 0.25 of it halfway,
  // which gives 2; the default easing is expected to have covered 0.75, which gives 4. The scale
  // row needs no setup because a new object's scale is 1.
  const Case cases[] = {
      {"move, InQuad", false, {1 + 0.25f * 4, 0, 0}},
      {"scale, default easing", true, {1 + 0.75f * 4, 1 + 0.75f * 4, 1 + 0.75f * 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    auto& o = w.engine.CreateObject("o");
    int done = 0;
    if (c.scale) {
      tween::ScaleLocal(o, glm::vec3(5), 1.0f, tween::kDefaultEase, [&] { ++done; });
    } else {
      o.transform().localPosition = {1, 0, 0};
      tween::MoveLocal(o, {5, 0, 0}, 1.0f, Ease::InQuad, [&] { ++done; });
    }
    // Reads the transform anew on each call, so the same lambda serves the halfway and the final
    // check.
    auto value = [&] { return c.scale ? o.transform().localScale : o.transform().localPosition; };
    w.Frames(5, kFrame);
    ExpectNear(value(), c.halfway, 1e-3f);
    w.Frames(6, kFrame);
    ExpectNear(value(), c.scale ? glm::vec3(5) : glm::vec3(5, 0, 0));
    EXPECT_EQ(done, 1);
  }
}

// The target is reached and the callback run inside the call itself, before a frame has passed.
// Dividing elapsed time by such a duration would give no usable progress, so these values need a
// path of their own.
TEST(LocalTweens, ADurationOfZeroOrLessOrNotANumberCompletesAtOnce) {
  for (float duration : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(duration);
    TestWorld w;
    auto& o = w.engine.CreateObject("o");
    int done = 0;
    auto& move = tween::MoveLocal(o, {3, 4, 5}, duration, Ease::OutBack, [&] { ++done; });
    tween::ScaleLocal(o, glm::vec3(2), duration, tween::kDefaultEase, [&] { ++done; });
    ExpectNear(o.transform().localPosition, {3, 4, 5});
    ExpectNear(o.transform().localScale, glm::vec3(2));
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(move.playing());
    // A tween that completed at once must stay finished: later frames neither move the object nor
    // call back again.
    w.Frames(3, kFrame);
    ExpectNear(o.transform().localPosition, {3, 4, 5});
    EXPECT_EQ(done, 2);
  }
}

TEST(LocalTweens, ANewMoveReplacesTheOldOneAndItsCallback) {
  TestWorld w;
  auto& o = w.engine.CreateObject("o");
  int first = 0, second = 0;
  tween::MoveLocal(o, {10, 0, 0}, 1.0f, Ease::Linear, [&] { ++first; });
  w.Frames(5, kFrame);
  tween::MoveLocal(o, {0, 10, 0}, 1.0f, Ease::Linear, [&] { ++second; });
  // The new run starts where the old one had got to.
  w.Frames(5, kFrame);
  // The first move had reached x = 5 when it was replaced. Halfway through the second, x has gone
  // from 5 to 2.5 and y from 0 to 5. A restart from the origin would show x = 0 here.
  ExpectNear(o.transform().localPosition, {2.5f, 5, 0}, 1e-3f);
  w.Frames(10, kFrame);
  ExpectNear(o.transform().localPosition, {0, 10, 0});
  // The replaced move's callback is dropped, neither called at the moment of replacement nor at
  // the time the first run would have ended.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(o.components().size(), 1u) << "one move tween on the object, reused";
}

// Ten frames are one real second. At half speed that is 0.5 game seconds, so x is 5; at a scale of
// 1e-7 the move stays within the tolerance of 0 unless it ignores the scale.
TEST(LocalTweens, FollowGameTimeUnlessToldToIgnoreItAndStopWithTheirObject) {
  struct Case {
    const char* name;
    double timeScale;
    bool ignoreTimeScale, active;
    float expectedX;
  };
  const Case cases[] = {
      {"half speed", 0.5, false, true, 5},
      {"frozen world", 1e-7, false, true, 0},
      {"frozen world, unscaled tween", 1e-7, true, true, 10},
      {"hidden object", 1, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    auto& o = w.engine.CreateObject("o");
    auto& move = tween::MoveLocal(o, {10, 0, 0}, 1.0f, Ease::Linear);
    // Set on the returned tween before the first frame, so no step is taken under the other clock.
    move.ignoreTimeScale = c.ignoreTimeScale;
    o.SetActive(c.active);
    w.engine.time().timeScale = c.timeScale;
    w.Frames(10, kFrame);
    EXPECT_NEAR(o.transform().localPosition.x, c.expectedX, 1e-3f);
  }
}

// The local position is added to the laid-out rect and does not replace it: 200 + 30 = 230 first.
// The move then runs from (0, 30) to (-20, 0), which ends at x = 100 - 20 = 80 and y = 200.
TEST(RectMotion, ShiftsTheRectByTheLocalPositionInCanvasPixels) {
  TestWorld w;
  auto& box = w.engine.CreateObject("box");
  auto& rect = box.AddComponent<ui::RectTransform>().Place(100, 200, 50, 40);
  box.AddComponent<tween::RectMotion>();
  box.transform().localPosition = {0, 30, 0};
  w.Frames(1);
  EXPECT_FLOAT_EQ(rect.canvasRect().y, 230);
  tween::MoveLocal(box, {-20, 0, 0}, 1.0f, Ease::Linear);
  w.Frames(11, kFrame);
  EXPECT_FLOAT_EQ(rect.canvasRect().x, 80);
  EXPECT_FLOAT_EQ(rect.canvasRect().y, 200) << "back where the layout put it";
}

}  // namespace
