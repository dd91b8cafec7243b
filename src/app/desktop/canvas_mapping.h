#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/rect_transform.h"

namespace app::desktop {

// Where the 1280x720 interface canvas sits in the window: scaled to fit with its aspect kept, centred, with
// bars on the two sides that are too long. Window coordinates are pixels from the window's top left.
struct CanvasMapping {
  float scale = 1;
  glm::vec2 offset{0, 0};

  // The fit of the canvas into a window of `width` x `height` pixels.
  static CanvasMapping Fit(float width, float height);

  glm::vec2 ToWindow(glm::vec2 canvas) const { return offset + canvas * scale; }
  glm::vec2 ToCanvas(glm::vec2 window) const { return (window - offset) / scale; }
  ui::Rect ToWindow(const ui::Rect& r) const;
  // The canvas itself, in window coordinates.
  ui::Rect canvasArea() const { return ToWindow(ui::Rect{0, 0, ui::kCanvasWidth, ui::kCanvasHeight}); }
};

}  // namespace app::desktop
