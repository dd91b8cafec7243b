/*
 * Every enable restarts the entrance from the configured start values, with position and scale
 * handled independently by their own flags.
 */
#include "level/tween_manager_3d.h"

#include <glm/vec3.hpp>

#include "platform/tween/local_tweens.h"

void TweenManager3D::OnEnable() {
  rect = &gameObject();
  engine::Transform& own = rect->transform();
  if (isPosition) {
    const glm::vec3 current = own.localPosition;
    own.localPosition = {isX ? startX : current.x, isY ? startY : current.y, isZ ? startZ : endZ};
    // Read back after the jump, so an untweened x or y has its present value as target.
    const glm::vec3 placed = own.localPosition;
    tween::MoveLocal(*rect, {isX ? endX : placed.x, isY ? endY : placed.y, isZ ? endZ : placed.z}, duration,
                     ease);
  }
  if (isScale) {
    own.localScale = glm::vec3(startScale);
    tween::ScaleLocal(*rect, glm::vec3(1.0f), duration);
  }
}
