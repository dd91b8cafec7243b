#pragma once

#include <cstdint>

// The main menu's loadout and reward content: weapons and their prices, the supplies store, the coin bonus,
// the reward calendar, the consent dialog and the rating panel. Everything a designer tunes without
// reading game code.
namespace economy_content {

// --- weapon screen: weapon i is the mission's weapon slot i + 2 (2 pistol ... 7 sniper rifle).
struct WeaponEntry {
  const char* name;
  const char* model;  // the sprite standing in for the weapon model
  int price;          // cash
};
inline constexpr WeaponEntry kWeapons[] = {
    {"Pistol", "weapon_pistol", 0}, {"Shotgun", "weapon_shotgun", 2500},
    {"MP5", "weapon_mp5", 4750},    {"AK47", "weapon_ak47", 8000},
    {"M4", "weapon_m4", 12000},     {"Sniper Rifle", "weapon_sniper_rifle", 15000},
};
inline constexpr const char* kNotEnoughCashText = "Not enough cash for this weapon.";

// --- supplies store (cash)
inline constexpr int kDoubleHealthPrice = 500;
inline constexpr int kThreeGrenadesPrice = 300;
// The video offers pay at once, without an ad (for trying the store out; off in the game).
inline constexpr bool kStoreTesting = false;

// --- coin bonus
inline constexpr std::int64_t kBonusIntervalSeconds = 3 * 3600;
inline constexpr int kFirstBonusCoins = 500;
inline constexpr int kRegularBonusCoins = 100;

// --- reward calendar: day d is entry d - 1. The amounts match the calendar's payouts (600, 1000 and 3000
// coins on days 1, 3 and 5; the next character on day 2, and on day 4 for a video).
struct RewardEntry {
  const char* unit;
  int amount;  // below 1: no amount shown
  const char* sprite;
};
inline constexpr RewardEntry kCalendarRewards[] = {
    {"Coins", 600, "reward_coins_small"},   {"New Character", 0, "reward_character"},
    {"Coins", 1000, "reward_coins_medium"}, {"Character for a Video", 0, "reward_character_video"},
    {"Coins", 3000, "reward_coins_large"},
};
inline constexpr bool kCalendarShowsRewardNames = true;
inline constexpr bool kCalendarKeepOpen = false;
// The test tools (advance a day or an hour, reset, reload): off in the game.
inline constexpr bool kCalendarDebugTools = false;

// --- consent dialog
inline constexpr const char* kConsentTitle = "Your Privacy";
inline constexpr const char* kConsentText =
    "Steel Drop is free thanks to ads.\nMay our ad partners use your data to show you ads that suit you?";
// Empty: the dialog's own built-in privacy link applies.
inline constexpr const char* kConsentPrivacyLink = "";
inline constexpr const char* kConsentTermsLink = "https://steeldrop.example/terms";

// --- rating panel
inline constexpr const char* kRateTitle = "Enjoying Steel Drop?";
inline constexpr const char* kRateText = "Tap a star to rate the game.";
inline constexpr const char* kThanksText = "Thank you for your rating!";

}  // namespace economy_content
