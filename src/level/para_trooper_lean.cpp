/*
 * Moves a stored roll angle towards a target set by the animator's flags and writes it to the
 * model's local rotation.
 */
#include "level/para_trooper_lean.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/ui/widgets.h"

void ParaTrooperLean::Update() {
  const auto* animator = GetComponent<ui::Animator>();
  if (!animator) return;
  // Both flags together cancel out to level.
  const float target = (animator->GetBool("isRight") ? leanDegrees : 0.0f) -
                       (animator->GetBool("isLeft") ? leanDegrees : 0.0f);
  // At 60 degrees per second a 0.05 s frame allows 3 degrees, so a full 18 degree lean takes 0.3
  // s.
  const float most = degreesPerSecond * static_cast<float>(engine().time().deltaTime);
  lean_ += std::clamp(target - lean_, -most, most);
  // A roll to the right turns about -z (the model looks along +z).
  transform().localRotation = glm::angleAxis(glm::radians(-lean_), glm::vec3(0.0f, 0.0f, 1.0f));
}
