#pragma once

// The main menu's road to a mission: the energy refill dialog, the campaigns' story panels and their level
// selections. Everything a designer may change without reading game code.
namespace play_content {

// --- energy. The pack prices are what the packs charge (100, 200 and 300 coins for 2, 4 and 6 bars).
struct EnergyPackButton {
  const char* name;  // the operation the button is bound to
  const char* label;
};
inline constexpr EnergyPackButton kEnergyPacks[] = {
    {"Get2EnergyBars", "+2 Energy: 100 Coins"},
    {"Get4EnergyBars", "+4 Energy: 200 Coins"},
    {"Get6EnergyBars", "+6 Energy: 300 Coins"},
};
inline constexpr const char* kEnergyTitle = "Energy";
inline constexpr const char* kEnergyText = "A mission takes at least 2 energy bars; a failed one costs 2.";
inline constexpr const char* kEnergyVideoLabel = "Watch a Video: +2 Energy";
inline constexpr const char* kNotEnoughCoinsText = "Not enough coins for this pack.";
inline constexpr const char* kEnergyFullText = "Your energy is too full for this pack.";
inline constexpr const char* kEnergyFilledText = "Energy refilled!";

// --- level selection
inline constexpr const char* kLevelSelectionTitle = "Select a Level";
inline constexpr const char* kHalloweenLevelSelectionTitle = "Halloween Nights";
inline constexpr const char* kUnlockVideoLabel = "Watch a Video: Unlock a Level";

// --- story panels, shown on the first entry into each campaign
inline constexpr const char* kStoryTitle = "Operation Steel Drop";
inline constexpr const char* kStoryText =
    "Enemy forces have taken the valley.\n"
    "You drop in alone behind their lines: clear every position and bring the squad home.";
inline constexpr const char* kHalloweenStoryTitle = "The Night of the Dead";
inline constexpr const char* kHalloweenStoryText =
    "Something has risen in the old town on Halloween night.\n"
    "Hunt it down before the sun comes up.";
inline constexpr const char* kStoryContinueLabel = "Continue";

}  // namespace play_content
