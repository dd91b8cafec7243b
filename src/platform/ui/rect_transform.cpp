/*
 * Turns anchors and offsets into canvas pixels. The setters only store values and return the
 * object for chaining. canvasRect works the rect out afresh on each call, climbing the hierarchy,
 * so a moved or scaled parent shows at once.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine/game_object.h"

namespace ui {

RectTransform& RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  offsetMin = offsetMax = {0, 0};
  return *this;
}

RectTransform& RectTransform::Place(float x, float y, float width, float height) {
  anchorMin = anchorMax = {0, 0};
  offsetMin = {x, y};
  offsetMax = {x + width, y + height};
  return *this;
}

RectTransform& RectTransform::Centre(float fx, float fy, float width, float height, float dx, float dy) {
  anchorMin = anchorMax = {fx, fy};
  offsetMin = {dx - width / 2, dy - height / 2};
  offsetMax = {dx + width / 2, dy + height / 2};
  return *this;
}

Rect RectTransform::canvasRect() const {
  Rect parent{0, 0, kCanvasWidth, kCanvasHeight};
  // Parents without a RectTransform are passed over; the nearest one that has it recurses for the
  // rest.
  for (engine::GameObject* p = gameObject().parent(); p; p = p->parent()) {
    if (auto* rt = p->GetComponent<RectTransform>()) {
      parent = rt->canvasRect();
      break;
    }
  }
  const glm::vec2 origin{parent.x, parent.y}, size{parent.w, parent.h};
  const glm::vec2 lo = origin + anchorMin * size + offsetMin;
  const glm::vec2 hi = origin + anchorMax * size + offsetMax;
  Rect r{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  const auto& scale = gameObject().transform().localScale;
  if (scale.x != 1.0f || scale.y != 1.0f) {
    // With x 100, w 200 and scale 0.5, w becomes 100 and x 150: the centre stays at 200.
    const glm::vec2 c = r.center();
    r.w *= scale.x;
    r.h *= scale.y;
    r.x = c.x - r.w / 2;
    r.y = c.y - r.h / 2;
  }
  return r;
}

}  // namespace ui
