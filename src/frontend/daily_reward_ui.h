#pragma once

#include "frontend/reward.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

// One day tile of the reward calendar: "Day N", the reward, and over it a lock (a later day) or a tick
// (a day claimed in this cycle); nothing over the day that can be claimed now.
class DailyRewardUI : public engine::Behaviour {
 public:
  bool showRewardName = false;
  engine::Ref<ui::Text> textDay;
  engine::Ref<ui::Text> textReward;
  engine::Ref<ui::Image> imageRewardBackground;
  engine::Ref<ui::Image> imageReward;
  ui::Sprite LockImage;
  ui::Sprite ClaimImage;
  int day = 0;
  Reward reward;
  DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

  void Initialize();
  void Refresh();
};
