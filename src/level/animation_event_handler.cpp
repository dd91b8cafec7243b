#include "level/animation_event_handler.h"

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/shown.h"

void AnimationEventHandler::DialogueAnimationCompleted() {
  // The children as they are now: a child's OnEnable may add or move objects.
  std::vector<engine::Ref<engine::GameObject>> children;
  for (const auto& child : gameObject().children()) children.emplace_back(child.get());
  for (const auto& child : children) ui::SetShown(child, true);
}
