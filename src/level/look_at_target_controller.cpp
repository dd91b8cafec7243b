/*
 * Turns the object towards Target in LateUpdate, either in one step or by a share of the remaining
 * turn per frame.
 */
#include "level/look_at_target_controller.h"

#include <algorithm>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "level/look_rotation.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

void LookAtTargetController::LateUpdate() {
  if (!Target) return;
  engine::Transform& own = transform();
  const std::optional<glm::quat> look = LookRotation(Target->transform().position() - own.position());
  if (!look) return;  // on the target, or straight above or below it: no way to face
  if (!smooth) {
    own.SetRotation(*look);
    return;
  }
  // At damping 6, a 0.02 s frame turns 0.12 of the way; the clamp keeps a long frame from
  // overshooting the target.
  const float share = std::clamp(static_cast<float>(engine().time().deltaTime) * damping, 0.0f, 1.0f);
  own.SetRotation(glm::slerp(own.rotation(), *look, share));
}
