/*
 * Shows as many skeleton parts as the selected level and animates the last of them: level 3 shows
 * parts 0 to 2 and plays part 2. Without a controller the level counts as 0 and all parts are
 * hidden.
 */
#include "level/skeleton_image_handler.h"

#include <algorithm>
#include <cstddef>

#include "mission/gameplay_script_handler.h"
#include "platform/ui/shown.h"
#include "platform/ui/widgets.h"

namespace {

void PlayAnimationOf(engine::GameObject* object) {
  if (!object) return;
  if (auto* animation = object->GetComponent<ui::Animation>()) animation->Play();
}

}  // namespace

void SkeletonImageHandler::Start() {
  ShowParts(Gameplay_Script_Handler::gsh ? Gameplay_Script_Handler::gsh->selectedLevel_Prefs : 0);
}

void SkeletonImageHandler::ShowParts(int n) {
  const int earned = std::clamp(n, 0, static_cast<int>(SkeletonParts.size()));
  // Parts beyond the level stay hidden, whatever the scene left shown.
  for (std::size_t i = 0; i < SkeletonParts.size(); ++i)
    ui::SetShown(SkeletonParts[i], static_cast<int>(i) < earned);
  if (earned == 0) return;
  // earned is at least 1 here, so the index can't go below zero.
  engine::GameObject* newest = SkeletonParts[static_cast<std::size_t>(earned - 1)].get();
  PlayAnimationOf(newest);
  // Tests n rather than the clamped count, so a shorter part list doesn't hold this back.
  if (n >= kWholeSkeletonLevel && newest) PlayAnimationOf(newest->GetChild(0));
}
