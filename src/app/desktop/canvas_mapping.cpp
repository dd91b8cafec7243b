/*
 * Computes the scale and offset that the conversions between canvas and window share in both
 * directions.
 */
#include "app/desktop/canvas_mapping.h"

#include <algorithm>

namespace app::desktop {

CanvasMapping CanvasMapping::Fit(float width, float height) {
  CanvasMapping m;
  if (width <= 0 || height <= 0) return m;  // a minimised window: keep a usable mapping
  // A 1920x1200 window gives min(1.5, 1.67) = 1.5, leaving bars of (1200 - 1080) / 2 = 60 pixels.
  m.scale = std::min(width / ui::kCanvasWidth, height / ui::kCanvasHeight);
  m.offset = {(width - ui::kCanvasWidth * m.scale) / 2, (height - ui::kCanvasHeight * m.scale) / 2};
  return m;
}

ui::Rect CanvasMapping::ToWindow(const ui::Rect& r) const {
  const glm::vec2 p = ToWindow(glm::vec2{r.x, r.y});
  return {p.x, p.y, r.w * scale, r.h * scale};
}

}  // namespace app::desktop
