#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/component.h"

namespace tween {

// Lets the tweens move an interface object: its rect is laid out from anchors and offsets, and this shifts
// the rect by the object's local position (x and y in canvas pixels, y down) each frame after the tweens
// have advanced. A local position of zero leaves the rect where the layout put it.
class RectMotion : public engine::Behaviour {
 public:
  void LateUpdate() override;

 private:
  glm::vec2 applied_{0.0f};  // the shift already added to the rect's offsets
};

}  // namespace tween
