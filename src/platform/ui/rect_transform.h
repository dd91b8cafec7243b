#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/component.h"

namespace ui {

// The canvas every interface object is laid out on, in pixels with the origin at the top left.
inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  glm::vec2 center() const { return {x + w / 2, y + h / 2}; }
};

// Where an interface object sits in its parent: anchors (fractions of the parent's rect, 0..1 from the top
// left) plus pixel offsets of the two corners. The object's transform scale shrinks or grows it around its
// centre (a pressed or pulsing button).
class RectTransform : public engine::Component {
 public:
  glm::vec2 anchorMin{0, 0};
  glm::vec2 anchorMax{1, 1};
  glm::vec2 offsetMin{0, 0};
  glm::vec2 offsetMax{0, 0};

  // Fills the parent.
  RectTransform& Stretch();
  // A fixed-size box at (x, y) from the parent's top left.
  RectTransform& Place(float x, float y, float width, float height);
  // A fixed-size box centred on the parent's point at fractions (fx, fy), moved by (dx, dy).
  RectTransform& Centre(float fx, float fy, float width, float height, float dx = 0, float dy = 0);

  // The rect on the canvas, through every parent that has a RectTransform.
  Rect canvasRect() const;
};

}  // namespace ui
