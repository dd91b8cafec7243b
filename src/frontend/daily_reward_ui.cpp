/*
 * Fills one tile in two passes: Initialize writes the texts and the reward picture from day and
 * reward, and Refresh sets the overlay from state, so the owner must call it after changing state.
 */
#include "frontend/daily_reward_ui.h"

#include <string>

#include "platform/engine/game_object.h"

void DailyRewardUI::Initialize() {
  if (textDay) textDay->text = "Day " + std::to_string(day);
  // A reward below 1 has no amount to print, so the unit alone is the text.
  if (textReward)
    textReward->text = reward.reward >= 1
                           ? std::to_string(reward.reward) + (showRewardName ? " " + reward.unit : "")
                           : reward.unit;
  if (imageReward) imageReward->sprite = reward.sprite;
}

void DailyRewardUI::Refresh() {
  if (!imageRewardBackground) return;
  engine::GameObject& background = imageRewardBackground->gameObject();
  if (state == DailyRewardState::UNCLAIMED_AVAILABLE) {
    background.SetActive(false);
    return;
  }
  imageRewardBackground->sprite = state == DailyRewardState::UNCLAIMED_UNAVAILABLE ? LockImage : ClaimImage;
  imageRewardBackground->SetNativeSize();
  background.SetActive(true);
}
