/*
 * Checks when RedrawPolicy asks for a new picture, given the time and a number that changes with
 * the picture. Due asks, Drawn records the time and number of the picture just shown, and
 * Invalidate, called for input, makes the next one due at once.
 */
#include "app/desktop/redraw_policy.h"

#include <gtest/gtest.h>

namespace app::desktop {
namespace {

TEST(RedrawPolicy, ThePictureIsDrawnWhenItChangesAtMost30TimesASecondElseFourTimesOrAtOnceAfterInput) {
  struct Case {
    const char* what;
    bool input;
    bool changed;
    double after;  // seconds since the last picture
    bool due;
  };
  const double busy = RedrawPolicy::kChangePeriod, idle = RedrawPolicy::kIdlePeriod;
  const Case cases[] = {
      {"the same picture soon after", false, false, 1.0 / 60, false},
      {"the same picture a moment later", false, false, idle - 0.01, false},
      {"the same picture at the idle rate", false, false, idle, true},
      {"a changed picture within a frame", false, true, 1.0 / 60, false},
      {"a changed picture two frames later", false, true, 2.0 / 60, true},
      {"a changed picture just before its period", false, true, busy - 0.001, false},
      {"input, same picture, at once", true, false, 0.001, true},
      {"input, changed picture, at once", true, true, 0.001, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RedrawPolicy policy;
    ASSERT_TRUE(policy.Due(10, 1)) << "the first picture";
    policy.Drawn(10, 1);
    if (c.input) policy.Invalidate();
    EXPECT_EQ(policy.Due(10 + c.after, c.changed ? 2 : 1), c.due);
  }
}

TEST(RedrawPolicy, InputCountsForTheNextPictureOnly) {
  RedrawPolicy policy;
  policy.Drawn(0, 1);
  policy.Invalidate();
  // Drawing uses up the input: 0.01 s later the same picture is not due, though no idle period has
  // passed since the Invalidate.
  policy.Drawn(0.01, 1);
  EXPECT_FALSE(policy.Due(0.02, 1));
}

}  // namespace
}  // namespace app::desktop
