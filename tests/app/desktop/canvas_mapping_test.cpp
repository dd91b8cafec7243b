#include <gtest/gtest.h>

#include "app/desktop/canvas_mapping.h"

namespace app::desktop {
namespace {

// The canvas keeps its 16:9 shape in any window: bars go on the sides that are too long.
struct FitCase {
  float width, height;
  float scale;
  glm::vec2 offset;
};
const FitCase kFitCases[] = {
    {1280, 720, 1.0f, {0, 0}},   // the canvas's own size
    {1920, 1080, 1.5f, {0, 0}},  // full HD: scaled up, no bars
    {1024, 768, 0.8f, {0, 96}},  // 4:3: bars above and below
    {1000,
     300,
     300.0f / 720,
     {1000 / 2.0f - 1280 * (300.0f / 720) / 2, 0}},  // very wide: bars left and right
    {640, 720, 0.5f, {0, 180}},                      // tall
};

TEST(CanvasMapping, FitsTheCanvasIntoAnyWindowKeepingItsAspectAndCentred) {
  for (const FitCase& c : kFitCases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const CanvasMapping m = CanvasMapping::Fit(c.width, c.height);
    EXPECT_FLOAT_EQ(m.scale, c.scale);
    EXPECT_NEAR(m.offset.x, c.offset.x, 1e-3);
    EXPECT_NEAR(m.offset.y, c.offset.y, 1e-3);
    const ui::Rect area = m.canvasArea();
    EXPECT_LE(area.x + area.w, c.width + 1e-3f);
    EXPECT_LE(area.y + area.h, c.height + 1e-3f);
    // A point of the canvas comes back from the window where it was.
    const glm::vec2 p{321, 654};
    const glm::vec2 back = m.ToCanvas(m.ToWindow(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
}

TEST(CanvasMapping, AWindowWithNoAreaKeepsAUsableMapping) {
  const CanvasMapping m = CanvasMapping::Fit(0, 0);
  EXPECT_GT(m.scale, 0);
}

}  // namespace
}  // namespace app::desktop
