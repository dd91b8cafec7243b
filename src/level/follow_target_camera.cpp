/*
 * Closes a fraction of the gap to the target on each physics step, so the rig slows as it nears.
 * The fraction is force times step: 5 at 0.02 seconds gives 0.1, clamped so it never overshoots.
 */
#include "level/follow_target_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "level/look_rotation.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

void FollowTargetCamera::FixedUpdate() {
  if (!Target) return;
  const engine::Transform& target = Target->transform();
  const float step = static_cast<float>(engine().time().fixedDeltaTime);
  glm::vec3 heading = target.forward();
  heading.y = 0;
  const glm::quat look = LookRotation(heading).value_or(glm::quat(1, 0, 0, 0));
  engine::Transform& own = transform();
  own.SetPosition(
      glm::mix(own.position(), target.position(), std::clamp(PositionFolowForce * step, 0.0f, 1.0f)));
  own.SetRotation(glm::slerp(own.rotation(), look, std::clamp(RotationFolowForce * step, 0.0f, 1.0f)));
}
