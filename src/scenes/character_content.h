#pragma once

#include <array>
#include <cstddef>

// The characters of both campaigns' character screens. The prices are also the balances at which the menu
// walks to a character and at which a finished mission offers one, so every one of those reads them here.
namespace character_content {

inline constexpr std::size_t kCharactersPerScreen = 6;

// Coins for character i, the same in both campaigns; character 0 is free and always owned.
inline constexpr std::array<int, kCharactersPerScreen> kCharacterPrices = {0, 2200, 3100, 5000, 6200, 7400};

constexpr bool Ascending(const std::array<int, kCharactersPerScreen>& prices) {
  for (std::size_t i = 1; i < prices.size(); ++i)
    if (prices[i] <= prices[i - 1]) return false;
  return true;
}
// The walk to an affordable character steps to the highest price the balance covers.
static_assert(kCharacterPrices[0] == 0 && Ascending(kCharacterPrices));

// A character as the screen draws it: name, picture and its four stat bars (0 to 1).
struct CharacterEntry {
  const char* name;
  const char* picture;
  float stamina, health, energy, power;
};

inline constexpr std::array<CharacterEntry, kCharactersPerScreen> kNormalCharacters = {{
    {"Recruit", "character_recruit", 0.30f, 0.30f, 0.25f, 0.20f},
    {"Ranger", "character_ranger", 0.45f, 0.40f, 0.40f, 0.35f},
    {"Commando", "character_commando", 0.55f, 0.55f, 0.50f, 0.50f},
    {"Marksman", "character_marksman", 0.60f, 0.60f, 0.70f, 0.65f},
    {"Juggernaut", "character_juggernaut", 0.70f, 0.90f, 0.65f, 0.80f},
    {"Ghost", "character_ghost", 0.95f, 0.85f, 0.90f, 0.95f},
}};

inline constexpr std::array<CharacterEntry, kCharactersPerScreen> kHalloweenCharacters = {{
    {"Scarecrow", "character_scarecrow", 0.30f, 0.30f, 0.25f, 0.20f},
    {"Pumpkin Head", "character_pumpkin_head", 0.45f, 0.40f, 0.40f, 0.35f},
    {"Mummy", "character_mummy", 0.50f, 0.60f, 0.45f, 0.50f},
    {"Werewolf", "character_werewolf", 0.70f, 0.60f, 0.65f, 0.70f},
    {"Vampire", "character_vampire", 0.80f, 0.75f, 0.85f, 0.80f},
    {"Reaper", "character_reaper", 0.95f, 0.90f, 0.90f, 0.95f},
}};

// The screens' fixed texts. The two dialog texts start as the buying ones; the first-visit walkthrough
// switches them to its unlock texts and back.
inline constexpr const char* kNormalTitle = "Choose Your Soldier";
inline constexpr const char* kHalloweenTitle = "Choose Your Hunter";
inline constexpr const char* kBuyQuestion = "You want to buy this character?";
inline constexpr const char* kPurchasedHeadline = "Character Purchased!";
inline constexpr const char* kNotEnoughCoinsText =
    "Not enough coins for this character.\nWatch a video for 400 coins!";
inline constexpr const char* kVideoLabel = "Watch a Video: +400 Coins";
inline constexpr const char* kSelectedLabel = "Selected";
inline constexpr const char* kFreeLabel = "FREE";

}  // namespace character_content
