#pragma once

#include <initializer_list>
#include <span>

#include <glm/vec2.hpp>

#include "platform/ui/color.h"
#include "platform/ui/rect_transform.h"

struct ImDrawList;

namespace app::desktop {

// Draws a picture in its own units: a frame of `frame.x` x `frame.y` units fitted into a window rect (one
// scale for both axes, centred), every colour multiplied by the picture's tint. Shapes are filled polygons,
// convex or not, with an anti-aliased rim of one pixel, so that a picture looks sharp at any window size.
class PicturePen {
 public:
  PicturePen(ImDrawList& list, const ui::Rect& rect, glm::vec2 frame, ui::Color tint);

  // A pen for a part drawn in a frame of its own: its (0, 0) at `at` of this pen, `units` of this pen's
  // units to one of its own, turned by `angle` radians (clockwise on the screen).
  PicturePen Within(glm::vec2 at, float units, float angle = 0) const;
  // The same pen drawing curves that may stray `pixels` from the true curve (fewer segments).
  PicturePen Coarser(float pixels) const;

  // A point of the frame in the window.
  glm::vec2 At(glm::vec2 p) const { return origin_ + (axis_x_ * p.x + axis_y_ * p.y) * scale_; }
  // Window pixels per unit.
  float scale() const { return scale_; }

  // A simple polygon (its edges do not cross) in either winding; `top` at its highest point on the screen
  // shading into `bottom` at its lowest.
  void Fill(std::span<const glm::vec2> points, ui::Color top, ui::Color bottom) const;
  void Fill(std::span<const glm::vec2> points, ui::Color color) const { Fill(points, color, color); }
  void Fill(std::initializer_list<glm::vec2> points, ui::Color color) const {
    Fill({points.begin(), points.size()}, color, color);
  }
  void Fill(std::initializer_list<glm::vec2> points, ui::Color top, ui::Color bottom) const {
    Fill({points.begin(), points.size()}, top, bottom);
  }

  // `segments` 0: as many as its size needs.
  void Ellipse(glm::vec2 centre, glm::vec2 radii, ui::Color top, ui::Color bottom, int segments = 0) const;
  void Ellipse(glm::vec2 centre, glm::vec2 radii, ui::Color color) const {
    Ellipse(centre, radii, color, color);
  }
  void Circle(glm::vec2 centre, float radius, ui::Color color) const {
    Ellipse(centre, {radius, radius}, color);
  }
  // The part of an ellipse between angles `from` and `to` (radians, clockwise from +x), closed through the
  // centre (a pie slice) or, with `chord`, straight across.
  void Arc(glm::vec2 centre, glm::vec2 radii, float from, float to, ui::Color color,
           bool chord = false) const;
  void Box(glm::vec2 min, glm::vec2 max, float round, ui::Color top, ui::Color bottom) const;
  void Box(glm::vec2 min, glm::vec2 max, float round, ui::Color color) const {
    Box(min, max, round, color, color);
  }
  // A straight band of `width` units from a to b.
  void Band(glm::vec2 a, glm::vec2 b, float width, ui::Color color) const;
  // A band with round ends.
  void Capsule(glm::vec2 a, glm::vec2 b, float width, ui::Color color) const;
  // A line through the points, `width` units wide but never under a pixel.
  void Stroke(std::span<const glm::vec2> points, float width, ui::Color color, bool closed = false) const;
  void Stroke(std::initializer_list<glm::vec2> points, float width, ui::Color color,
              bool closed = false) const {
    Stroke({points.begin(), points.size()}, width, color, closed);
  }

 private:
  // Segments for a curve of `radius` units: enough to look round, few enough to stay cheap.
  int SegmentsFor(float radius) const;

  ImDrawList* list_;
  glm::vec2 origin_{0};
  glm::vec2 axis_x_{1, 0}, axis_y_{0, 1};
  float scale_ = 1;
  float tolerance_ = 0.5f;  // pixels a curve's segments may stray from it
  ui::Color tint_;
};

// Mixes two colours: `t` = 0 is a, 1 is b.
ui::Color Mix(ui::Color a, ui::Color b, float t);
// The same colour at another opacity.
ui::Color WithAlpha(ui::Color c, float a);

}  // namespace app::desktop
