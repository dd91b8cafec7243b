/*
 * Checks that a touch joystick limits its deflection to length 1 and returns to the centre, no
 * longer held, when its object is deactivated.
 */
#include "platform/joystick/touch_joystick.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

TEST(TouchJoystick, DeflectionStaysInTheUnitCircleAndHidingCentresIt) {
  testing_support::TestWorld w;
  auto& stick = w.engine.CreateObject("stick").AddComponent<joystick::TouchJoystick>();
  struct Case {
    glm::vec2 in, out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // An input inside the circle passes unchanged. {3, 4} has length 5 and is scaled to {0.6, 0.8},
  // keeping its direction, while a NaN component centres both axes.
  for (const Case& c : {Case{{0.5f, -0.25f}, {0.5f, -0.25f}}, Case{{3, 4}, {0.6f, 0.8f}},
                        Case{{-2, 0}, {-1, 0}}, Case{{nan, 1}, {0, 0}}}) {
    stick.Deflect(c.in);
    EXPECT_NEAR(stick.Horizontal(), c.out.x, 1e-6f);
    EXPECT_NEAR(stick.Vertical(), c.out.y, 1e-6f);
    EXPECT_TRUE(stick.held);
  }
  stick.Deflect({1, 0});
  stick.gameObject().SetActive(false);
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
  EXPECT_FALSE(stick.held);
}

}  // namespace
