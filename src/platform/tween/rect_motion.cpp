#include "platform/tween/rect_motion.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace tween {

void RectMotion::LateUpdate() {
  auto* rect = GetComponent<ui::RectTransform>();
  if (!rect) return;
  const glm::vec2 shift(transform().localPosition.x, transform().localPosition.y);
  // Only the change since the last frame: whatever else moves the offsets keeps its say.
  const glm::vec2 delta = shift - applied_;
  if (delta == glm::vec2(0.0f)) return;
  rect->offsetMin += delta;
  rect->offsetMax += delta;
  applied_ = shift;
}

}  // namespace tween
