#pragma once

#include <array>

// The shape of both campaigns: how many levels each has and what completing one pays. The level buttons of
// the menu and the mission scenes are built from these.

inline constexpr int kLevelsPerCampaign = 10;

// Coins paid for completing level k, at index k (the same in both campaigns; index 0 is never read).
inline constexpr std::array<int, kLevelsPerCampaign + 1> kLevelCompleteReward = {0,   100, 150, 200, 250, 300,
                                                                                 400, 500, 600, 750, 1000};
