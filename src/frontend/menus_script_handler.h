#pragma once

#include <string>
#include <vector>

#include "frontend/coins_paid.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/ui/widgets.h"

// The main-menu controller: menu music, the coin balance, the loading cover, the way back after a mission,
// the settings, about and link buttons, coins for a rewarded video, energy bars, level selection and the
// back key. Every field is filled in by the "MainMenu" scene.
class Menus_Script_Handler : public engine::Behaviour {
 public:
  template <class T>
  using Ref = engine::Ref<T>;
  using ObjectRef = engine::Ref<engine::GameObject>;

  ObjectRef loadingScreenObject;
  ObjectRef main_menu_screen;
  ObjectRef level_selectionHalloween;
  ObjectRef level_selection;
  ObjectRef rewardedAdsButtonHalloween;
  ObjectRef rewardedAdsButton;
  ObjectRef WeaponSelection;
  ObjectRef aboutUs_Dialoug;
  std::string aboutUs_text;
  Ref<ui::Text> aboutUs_Text_UI;
  std::vector<ObjectRef> aboutUsDialoug_InteractiveButtons;
  ObjectRef settings_Dialoug;
  ObjectRef rateusButton;
  Ref<ui::Image> lowButton, mediumButton, highButton;
  ui::Sprite lowButton_ON, mediumButton_ON, highButton_ON, lowButton_OFF, mediumButton_OFF, highButton_OFF;
  std::string fb_Link, youTube_Link, gPlus_Link, twitterLink;
  // Level buttons, level k at index k - 1; the first child of each is its lock overlay.
  std::vector<ObjectRef> level;
  std::vector<ObjectRef> levelHalloween;
  int playerPrefUnlockValue = 0;
  bool inLevelSelection = false;
  bool inLevelSelectionHalloween = false;
  bool showSocialMediaButtons = true;
  std::string currentPrivacyLink;
  ObjectRef robotSelection;
  ObjectRef GameStoryObject, GameStoryObjectHorror;
  // Coins paid for completing level k, at index k (index 0 is never read).
  std::vector<int> LevelCompleteReward;
  Ref<ui::Image> EnergyFiller;
  float ImageFillerAmount = 0;
  ObjectRef EnergyFillerDialogue, GetsomeCoins, EnergyFull, EnergyFilledPopup;
  // The bars the player holds, as "Energy: 3 / 6", in the refill dialog.
  Ref<ui::Text> EnergyBarsText;
  Ref<ui::Text> TotalCoinsText;
  Ref<ui::Text> TotalCoinsStore;
  int TotalCoins = 0;
  ObjectRef Env;
  ObjectRef ModeUnlockText, LockImageMode;
  // The current main-menu controller; tests false once its scene is gone.
  static Ref<Menus_Script_Handler> msh;
  // Whether the game runs in a desktop window, set by the runtime before the menu loads: the main panel
  // then offers a Quit button (a phone app is left with the home key, and the headless console with quit).
  static bool inDesktopWindow;
  ObjectRef coinsAnimHourly;
  ObjectRef coinsAnimRewardMenu;
  ObjectRef coinsAnimRewardStore;
  int animIndex = 0;
  bool isunlockLevel = false;
  bool isGetEnergy = false;
  // The studio's page of its other games, opened by the more-apps button.
  std::string developerPageLink;

  // Energy bars a mission needs to be launched or restarted: a failed mission costs two.
  static constexpr int kLaunchEnergyBars = 2;
  // The most energy bars the player can hold.
  static constexpr int kMaxEnergyBars = 6;

  // "Energy: 3 / 6".
  static std::string EnergyBarsLine(int bars);

  // Coins for completing `level` as the last main-menu controller set them, still readable after the menu
  // scene has been replaced by a mission (0 for a level without a reward).
  static int LevelReward(int level);
  // Whether a main-menu controller has set the reward table in this run of the game.
  static bool HasLevelRewards() { return !rewardTable_.empty(); }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // --- coins
  void UpdateMMCoins();
  void UpdateCoinsText();
  void RewardedVideoCoins(int index);
  void showRewardedAd(bool UnlockLevel);
  void RewardedVideoComplete();
  // The coin animation coinAnimRoutine shows (by animIndex) says "+N": what a payout has just added to the
  // balance, together with any payout it is still showing.
  void ShowCoinsPaid(int coins);

  // --- dialogs, links and settings
  void aboutUsDialoug(bool temp);
  void settingsDialoug(bool temp);
  void rateUSButton();
  void moreAppsButton();
  void visitFacebook();
  void visitYoutube();
  void visitTwitter();
  void visitGooglePlus();
  void openCrossPromotion(const std::string& url);
  void privacyButton_Click();
  void changeQuality_Settings(int temp);
  void HideBigBanner();

  // --- energy bars (menus_energy.cpp)
  void CheckEnergy();
  void VideotoGet2EnergyBars();
  void Get2EnergyBars();
  void Get4EnergyBars();
  void Get6EnergyBars();
  engine::Routine EnergyFilledPopUp();

  // --- level selection and mission launch (menus_level_selection.cpp)
  void backButton();
  void playButton();
  void playButton_new();
  void playButton_newHalloween();
  void levelCheck();
  void level_selection_initaliztion();
  void PlayLevel(int levelNumber);
  void PlayLevelHalloween(int levelNumber);
  void HalloweenModeUnlockChecker();
  engine::Routine GameStoryPlayed();
  // The level branch of RewardedVideoComplete: one more level of the current campaign.
  void RewardedUnlockLevel();
  // The back key while a level-selection panel is open closes it; false when none is open.
  bool CloseLevelSelectionOnBackKey();

  // --- timed routines
  engine::Routine loadScreenDisplay();
  engine::Routine coinAnimRoutine();

 private:
  void OpenLink(const std::string& url);
  void ShowCoinBalance(int coins);
  void Launch(int levelNumber, bool halloween);
  // The coin animation for animIndex, or none.
  ObjectRef CoinAnimation() const;

  static std::vector<int> rewardTable_;
  CoinsPaidLine coinsPaid_;
};
