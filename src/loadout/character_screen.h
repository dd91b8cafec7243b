#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

// What sets one campaign's character screen apart from the other's.
struct CharacterScreenTraits {
  // 1 once the screen has run its first-visit walkthrough.
  std::string_view firstVisitKey;
  // 1 = character 1 … 5 is owned (character 0 always is and has no key).
  std::array<std::string_view, 5> ownershipKeys;
  // The character chosen last time, drawn as the selected one.
  std::string_view lastSelectedKey;
  // The character the campaign's missions show.
  std::string_view missionCharacterKey;
  // The campaign flag Select sets before the menu goes on to the story and level selection.
  bool halloweenOnSelect;
  // The right arrow is shown while the shown character is 0 to this one.
  int rightArrowUpTo;
  // Whether a balance that covers the last character's price walks all the way to it (otherwise the screen
  // stays on character 0).
  bool walksToLastCharacter;
  // "Index is : " in the log whenever a character is drawn.
  bool logsShownIndex;
  // Whether the walkthrough also disables the Select button.
  bool selectInInteractables;
};

// A campaign's character screen, a panel of the main menu: one character at a time with its four stat bars
// and price, browsed with arrows, bought with coins after a confirmation, chosen with Select. The first
// showing on a profile runs a walkthrough in which the player unlocks the free first character; a rewarded
// video pays 400 coins. Each showing refreshes from the profile and opens on character 0.
class CharacterScreen : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  // The walkthrough's steps: Buy pulsing, the confirmation open with Yes pulsing, the success dialog open
  // with OK pulsing; OK ends it.
  enum class Walkthrough { Off, Started, Confirming, Confirmed };

  static constexpr int kCoinsPerVideo = 400;

  int currentRobot = 0;
  int totalCoins = 0;
  engine::Ref<ui::Image> stamina, health, energy, power;
  engine::Ref<ui::Text> cost;
  std::vector<float> staminaDetails, healthDetails, energyDetails, powerDetails;
  std::vector<int> costDetails;
  engine::Ref<ui::Text> totalCoinsText;
  ObjectRef selectButton, buyButton;
  ObjectRef rightArrow, leftArrow, backButton;
  ObjectRef yesButton, noButton, okButton;
  ObjectRef watchVideoButton;
  std::vector<ObjectRef> robotSprites;
  ObjectRef confirmationDialogue;
  ObjectRef purchaseSuccessfulDialogue;
  ObjectRef notEnoughCoinsDialogue;
  bool isShowingTutorial = false;
  ObjectRef selectedImage;
  ui::Sprite BuySprite, UnlockSprite;
  engine::Ref<ui::Text> ConfirmationText;
  engine::Ref<ui::Text> PurchaseText;
  ObjectRef FreeOfCost;
  int charnumber = 0;
  // Shown beside the Back button while the walkthrough has it disabled, saying why (kBackLockedReason).
  ObjectRef BackLockedHint;

  static constexpr const char* kBackLockedReason = "Pick your first soldier";

  void Awake() override;
  void OnEnable() override;

  void ArrowClicked(bool isLeft);
  void OntoSpecificCharacter();
  void BuyClicked();
  void YesClicked();
  void NoClicked();
  void OkButtonClicked(bool isNotEnoughCoinsDialogue);
  void SelectClicked();
  void BackClicked();
  void watchVideoToGetCoins();
  void RewardedVideoComplete();
  void SetTotalCoins();

  void HideAllRobots();
  void ShowDetailsofGun(int index);
  void SwitchButtons(int index);
  void ManageArrowButtons();
  void SetButtonInteractAbles(bool val);

  // Character 0 always; 1 to 5 when their ownership key is 1; nothing else.
  bool Owned(int index) const;
  // How many right steps OntoSpecificCharacter takes for a balance: up to the highest character whose
  // price it covers.
  int WalkSteps(int coins) const;
  Walkthrough walkthrough() const { return walkthrough_; }
  const CharacterScreenTraits& traits() const { return traits_; }

 protected:
  explicit CharacterScreen(const CharacterScreenTraits& traits) : traits_(traits) {}

  // Draws `index` as the shown character: the arrow step and the direct buttons.
  void ShowCharacter(int index);
  // The normal screen's direct character buttons mark the shown character.
  virtual void HighlightCharacterButton(int /*index*/) {}
  // The normal screen's coin animation when a video has paid `paid` coins.
  virtual void OnVideoCoins(int /*paid*/) {}

 private:
  void StartWalkthrough();
  void EndWalkthrough();

  const CharacterScreenTraits& traits_;
  Walkthrough walkthrough_ = Walkthrough::Off;
};
