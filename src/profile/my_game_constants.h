#pragma once

#include <string>
#include <string_view>

// The names under which the game keeps its progress in the profile, the campaign flag that crosses scene
// loads, and the cash balance. Every screen reads and writes the profile directly through these names.
class MyGameConstants {
 public:
  // "Weapons" followed by a mission weapon slot in decimal: 1 = that weapon is owned.
  static constexpr std::string_view weaponsPref = "Weapons";
  static constexpr std::string_view currentLevelPref = "SelectedLevelPrefs";
  static constexpr std::string_view currentLevelPrefHalloween = "SelectedLevelPrefsHalloween";
  static constexpr std::string_view unlockedLevelPref = "UnlockedLevelsPrefs";
  static constexpr std::string_view unlockedLevelPrefHalloween = "UnlockedLevelsPrefsHalloween";
  static constexpr std::string_view fxVolume = "savedVolume";
  static constexpr std::string_view musicVolume = "savedMusicVolume";
  static constexpr std::string_view healthFactor = "HealthmultiplyFactor";
  static constexpr std::string_view gernadesQuantity = "GernadesGiven";
  static constexpr std::string_view cashPref = "cashEarned";
  static constexpr std::string_view defaultCash = "DefaultCash";
  static constexpr std::string_view equippedWeapon = "equippedWeapon";
  static constexpr std::string_view isFirstTime = "isFirstTime";
  static constexpr std::string_view isFirstTimeHorror = "isFirstTimeHorror";
  static constexpr std::string_view ratePref = "rateDialoug_show";
  static constexpr std::string_view EnergyBars = "EnergyBars";
  static constexpr std::string_view FirstTimeMM = "FirstTimeMM";
  static constexpr std::string_view XP = "XP";
  static constexpr std::string_view RobotSelectionFirstTime = "RobotSelectionFirstTime";
  static constexpr std::string_view RobotSelectionFirstTimeHalloween = "RobotSelectionFirstTimeHalloween";
  static constexpr std::string_view robot1 = "robot1";
  static constexpr std::string_view robot2 = "robot2";
  static constexpr std::string_view robot3 = "robot3";
  static constexpr std::string_view robot4 = "robot4";
  static constexpr std::string_view robot5 = "robot5";
  static constexpr std::string_view robot1halloween = "robot1halloween";
  static constexpr std::string_view robot2halloween = "robot2halloween";
  static constexpr std::string_view robot3halloween = "robot3halloween";
  static constexpr std::string_view robot4halloween = "robot4halloween";
  static constexpr std::string_view robot5halloween = "robot5halloween";
  static constexpr std::string_view characterSelection = "characterSelection";
  static constexpr std::string_view characterSelectionHalloween = "characterSelectionHalloween";
  static constexpr std::string_view prev_robot = "robot";
  static constexpr std::string_view prev_robothalloween = "robothalloween";
  static constexpr std::string_view characterPrefs = "characterPrefs";
  static constexpr std::string_view characterPrefsHalloween = "characterPrefsHalloween";
  static constexpr std::string_view IsfirsttimeReward = "IsfirsttimeReward";
  static constexpr std::string_view EnergyGetter = "EnergyGetter";
  // A level's best time, float seconds from the start of play to completion: "BestTimePrefs" (normal
  // campaign) or "BestTimePrefsHalloween" followed by the level number in decimal ("BestTimePrefs3"). Only a
  // completed mission writes it, and only when it is faster; absent until the level's first completion.
  static constexpr std::string_view bestTimePref = "BestTimePrefs";
  static constexpr std::string_view bestTimePrefHalloween = "BestTimePrefsHalloween";

  // The campaign chosen last on a character screen; false at every app start, never stored.
  static inline bool HalloweenMode = false;
  // The cash balance as getCash last returned it.
  static inline int cash = 0;

  // The cash balance; the first call on a profile grants the starting 10.
  static int getCash();
  // Stores `cashParam` as the balance as it is: the spender has compared the balance with the price.
  static void SetCash(int cashParam);
  // Adds to the balance (granting the starting cash first when it never was).
  static void AddCash(int cashParam);

  // "Weapons" followed by the slot number.
  static std::string WeaponKey(int slot);
  // The campaign's best-time key of a level.
  static std::string BestTimeKey(bool halloween, int level);
};

// Keys the game uses by their literal text.
struct ProfileLiterals {
  static constexpr std::string_view IS_FIRST_OPEN = "IS_FIRST_OPEN";
  static constexpr std::string_view GET_COINS = "GET_COINS";
  static constexpr std::string_view Coming_From_GP = "Coming_From_GP";
  static constexpr std::string_view ConsentAccepted = "ConsentAccepted";
  // Daily bonus.
  static constexpr std::string_view IsDefaultDateTimeSet = "IsDefaultDateTimeSet";
  static constexpr std::string_view LastOpened_Year = "LastOpened_Year";
  static constexpr std::string_view LastOpened_Month = "LastOpened_Month";
  static constexpr std::string_view LastOpened_Day = "LastOpened_Day";
  static constexpr std::string_view LastOpened_Hours = "LastOpened_Hours";
  static constexpr std::string_view LastOpened_Minutes = "LastOpened_Minutes";
  static constexpr std::string_view LastOpened_Seconds = "LastOpened_Seconds";
  static constexpr std::string_view LastTime = "LastTime";
  static constexpr std::string_view FirstTimeReward = "FirstTimeReward";
  static constexpr std::string_view ShowRemainingTime = "ShowRemainingTime";
  // Tutorial pickups.
  static constexpr std::string_view IS_FIRST_PICK = "IS_FIRST_PICK";
  // Daily reward calendar.
  static constexpr std::string_view LastReward = "LastReward";
  static constexpr std::string_view LastRewardTime = "LastRewardTime";
  static constexpr std::string_view DebugTime = "DebugTime";
  // PC controls and display (ControlsSettings): the mouse's degrees of turn per raw unit (float), invert Y
  // (0/1), the vertical field of view in degrees (float), each binding as a key name ("w", "space",
  // "shift"), full screen and vertical sync (0/1).
  static constexpr std::string_view MouseSensitivity = "MouseSensitivity";
  static constexpr std::string_view InvertY = "InvertY";
  static constexpr std::string_view FieldOfView = "FieldOfView";
  static constexpr std::string_view KeyMoveForward = "KeyMoveForward";
  static constexpr std::string_view KeyMoveBack = "KeyMoveBack";
  static constexpr std::string_view KeyMoveLeft = "KeyMoveLeft";
  static constexpr std::string_view KeyMoveRight = "KeyMoveRight";
  static constexpr std::string_view KeyJump = "KeyJump";
  static constexpr std::string_view KeyReload = "KeyReload";
  static constexpr std::string_view KeyGrenade = "KeyGrenade";
  static constexpr std::string_view KeySprint = "KeySprint";
  static constexpr std::string_view FullScreen = "FullScreen";
  static constexpr std::string_view VSync = "VSync";
};
