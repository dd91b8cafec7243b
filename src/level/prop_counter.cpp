/*
 * Drives the on-screen counter through its object tree; if the counter, a child or the component
 * is missing, the call does nothing.
 */
#include "level/prop_counter.h"

#include <algorithm>

#include "platform/ui/widgets.h"

void PlayCounterAnimation(const engine::Ref<engine::GameObject>& counter) {
  if (!counter) return;
  if (auto* animation = counter->GetComponent<ui::Animation>()) animation->Play();
}

void SetCounterFill(const engine::Ref<engine::GameObject>& counter, float fill) {
  if (!counter) return;
  engine::GameObject* first = counter->GetChild(0);
  // Each link is tested before the next is followed, so a counter without the expected nesting
  // stays unchanged.
  engine::GameObject* image_object = first ? first->GetChild(0) : nullptr;
  if (auto* image = image_object ? image_object->GetComponent<ui::Image>() : nullptr)
    image->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}
