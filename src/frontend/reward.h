#pragma once

#include <string>

#include "platform/ui/widgets.h"

// One day of the reward calendar, as the scene lists it.
struct Reward {
  // The reward's name as shown ("Coins", "New Character").
  std::string unit;
  // The amount; below 1 means no amount is shown.
  int reward = 0;
  ui::Sprite sprite;
};

// The reward as one line: "600 Coins", or the name alone when it has no amount.
inline std::string RewardText(const Reward& r) {
  return r.reward >= 1 ? std::to_string(r.reward) + " " + r.unit : r.unit;
}
