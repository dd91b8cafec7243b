/*
 * Runs one panel that browses, buys and selects characters, with the differences between campaigns
 * read from traits_. Each showing resets to character 0 and redraws; arrows move currentRobot and
 * redraw through ShowCharacter, while Buy, Yes and OK form a chain of dialogs. Ownership,
 * selection and walkthrough state live in the profile, so redraws read them again after a write.
 * isShowingTutorial switches the same button handlers to the free walkthrough, which ends through
 * EndWalkthrough either on OK or at the next showing.
 */
#include "loadout/character_screen.h"

#include <cstddef>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "ads/nimbo_ads_manager.h"
#include "frontend/coins_paid.h"
#include "frontend/economy_sounds.h"
#include "frontend/menus_script_handler.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "profile/coin_balance.h"
#include "profile/my_game_constants.h"

using ui::SetShown;
using ui::SetText;

namespace {

constexpr float kShrunkButtonScale = 0.8f;

// The result points into the vector itself, so use it before the list changes. An index outside
// the list gives nullptr, which callers take as "leave this widget as it is".
template <class T>
const T* At(const std::vector<T>& values, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < values.size()
             ? &values[static_cast<std::size_t>(index)]
             : nullptr;
}

void SetInteractable(const engine::Ref<engine::GameObject>& object, bool value) {
  if (!object) return;
  if (auto* button = object->GetComponent<ui::Button>()) button->interactable = value;
}

void PlayPulse(const engine::Ref<engine::GameObject>& object) {
  if (!object) return;
  if (auto* animation = object->GetComponent<ui::Animation>()) animation->Play();
}

// A pulsing walkthrough button stops and keeps a slightly smaller size.
void StopPulse(const engine::Ref<engine::GameObject>& object) {
  if (!object) return;
  if (auto* animation = object->GetComponent<ui::Animation>()) animation->Stop();
  // Assigned rather than multiplied, so stopping the same button twice still leaves it at 0.8.
  // EndWalkthrough relies on this for OK, which may not have pulsed at all.
  object->transform().localScale = glm::vec3(kShrunkButtonScale);
}

}  // namespace

void CharacterScreen::Awake() {
  gameObject().SetActive(false);
}

void CharacterScreen::OnEnable() {
  if (isShowingTutorial) {
    // Left before OK (Select is live once the unlock is confirmed): the walkthrough is over all the same,
    // so the screen must not open with its controls disabled.
    SetShown(confirmationDialogue, false);
    SetShown(purchaseSuccessfulDialogue, false);
    EndWalkthrough();
  }
  // Reset before the redraw, as ManageArrowButtons reads currentRobot and not an argument.
  currentRobot = 0;
  HideAllRobots();
  SetTotalCoins();
  ShowDetailsofGun(0);
  SwitchButtons(0);
  ManageArrowButtons();
  // Comes last because the walkthrough overrides the buttons SwitchButtons has just set. A key not
  // yet stored reads as 0 and counts as a first visit.
  if (engine().profile().GetInt(traits_.firstVisitKey, 0) == 0) StartWalkthrough();
}

void CharacterScreen::HideAllRobots() {
  for (const auto& sprite : robotSprites) SetShown(sprite, false);
}

void CharacterScreen::SetTotalCoins() {
  totalCoins = CoinBalance();
  SetText(totalCoinsText, std::to_string(totalCoins));
}

// Adds the character's picture without hiding the previous one, so callers run HideAllRobots
// first. Each list is looked up separately: one too short for the index leaves its old bar or
// price on screen.
void CharacterScreen::ShowDetailsofGun(int index) {
  if (traits_.logsShownIndex) engine().log().Write("Index is : " + std::to_string(index));
  if (const auto* sprite = At(robotSprites, index)) SetShown(*sprite, true);
  const struct {
    const engine::Ref<ui::Image>& bar;
    const std::vector<float>& fills;
  } bars[] = {
      {stamina, staminaDetails}, {health, healthDetails}, {energy, energyDetails}, {power, powerDetails}};
  // The test is on the pointer, not the number, so a stat of 0 still empties its bar.
  for (const auto& b : bars)
    if (const float* fill = At(b.fills, index); fill && b.bar) b.bar->fillAmount = *fill;
  if (const int* price = At(costDetails, index)) SetText(cost, std::to_string(*price));
}

bool CharacterScreen::Owned(int index) const {
  if (index == 0) return true;
  // Keys start at character 1, so character 3 reads ownershipKeys[2]; the range check keeps index
  // - 1 inside the array.
  if (index < 1 || index > static_cast<int>(traits_.ownershipKeys.size())) return false;
  return engine().profile().GetInt(traits_.ownershipKeys[static_cast<std::size_t>(index - 1)], 0) == 1;
}

void CharacterScreen::SwitchButtons(int index) {
  HighlightCharacterButton(index);
  if (!Owned(index)) {
    SetShown(selectButton, false);
    SetShown(selectedImage, false);
    SetShown(buyButton, true);
    return;
  }
  SetShown(selectButton, true);
  SetShown(buyButton, false);
  // With nothing stored the default is 0, so a new profile has character 0 marked as selected.
  const bool selectedLastTime = index == engine().profile().GetInt(traits_.lastSelectedKey, 0);
  SetShown(selectedImage, selectedLastTime);
  engine().log().Write(selectedLastTime ? "con--1" : "con--2");
}

void CharacterScreen::ManageArrowButtons() {
  SetShown(rightArrow, false);
  SetShown(leftArrow, false);
  if (currentRobot >= 0 && currentRobot <= traits_.rightArrowUpTo) SetShown(rightArrow, true);
  if (currentRobot >= 1 && currentRobot <= 5) SetShown(leftArrow, true);
}

void CharacterScreen::ShowCharacter(int index) {
  currentRobot = index;
  HideAllRobots();
  ShowDetailsofGun(currentRobot);
  SwitchButtons(currentRobot);
  ManageArrowButtons();
}

void CharacterScreen::ArrowClicked(bool isLeft) {
  PlayClickSound();
  // The step is not clamped here; the range is kept by ManageArrowButtons hiding the arrow at each
  // end and by WalkSteps staying within the price list.
  const int next = currentRobot + (isLeft ? -1 : 1);
  engine().log().Write(std::to_string(next));
  ShowCharacter(next);
}

int CharacterScreen::WalkSteps(int coins) const {
  int best = 0;
  // The last covered index wins. With prices 0, 500, 1000, 2000, a balance of 1200 gives 2; a
  // balance of 2500 gives 3, the last one, which becomes 0 unless walksToLastCharacter is set. An
  // empty list gives 0.
  for (int i = 1; i < static_cast<int>(costDetails.size()); ++i)
    if (coins >= costDetails[static_cast<std::size_t>(i)]) best = i;
  const int last = static_cast<int>(costDetails.size()) - 1;
  if (best > 0 && best == last && !traits_.walksToLastCharacter) return 0;
  return best;
}

void CharacterScreen::OntoSpecificCharacter() {
  // The walkthrough unlocks the free character 0; walking away from it would announce an unlock that
  // never happens.
  if (isShowingTutorial) return;
  // The count is measured from character 0, so this lands on the right character only when 0 is
  // showing, as OnEnable leaves it. Each step is a full arrow click, with its sound and log line.
  for (int steps = WalkSteps(totalCoins); steps > 0; --steps) ArrowClicked(false);
}

// ------------------------------------------------------------------------------------------------ buying

void CharacterScreen::BuyClicked() {
  PlayClickSound();
  // Opens whatever the balance is; the price is checked only in YesClicked.
  SetShown(confirmationDialogue, true);
  if (!isShowingTutorial) return;
  StopPulse(buyButton);
  PlayPulse(yesButton);
  walkthrough_ = Walkthrough::Confirming;
}

void CharacterScreen::NoClicked() {
  PlayClickSound();
  SetShown(confirmationDialogue, false);
}

void CharacterScreen::YesClicked() {
  PlayClickSound();
  SetShown(confirmationDialogue, false);
  if (isShowingTutorial) {
    // The walkthrough's unlock is free: character 0 is owned already, so this only shows Select.
    SetTotalCoins();
    SwitchButtons(currentRobot);
    SetShown(purchaseSuccessfulDialogue, true);
    StopPulse(yesButton);
    PlayPulse(okButton);
    walkthrough_ = Walkthrough::Confirmed;
    return;
  }
  const int* price = At(costDetails, currentRobot);
  // Read again instead of using totalCoins, which is only as recent as the last SetTotalCoins. A
  // balance equal to the price is enough: 500 coins buy a 500-coin character and leave 0. A
  // character without a price ends in the same dialog as too few coins.
  const int balance = CoinBalance();
  if (!price || balance < *price) {
    SetShown(notEnoughCoinsDialogue, true);
    return;
  }
  if (currentRobot >= 1 && currentRobot <= static_cast<int>(traits_.ownershipKeys.size()))
    engine().profile().SetInt(traits_.ownershipKeys[static_cast<std::size_t>(currentRobot - 1)], 1);
  AddCoins(-*price);
  PlayPurchaseSound();
  // Both redraws must follow the ownership write and the charge: SwitchButtons swaps Buy for
  // Select only once Owned sees the key.
  SetTotalCoins();
  SwitchButtons(currentRobot);
  SetShown(purchaseSuccessfulDialogue, true);
}

void CharacterScreen::OkButtonClicked(bool isNotEnoughCoinsDialogue) {
  PlayClickSound();
  SetShown(isNotEnoughCoinsDialogue ? notEnoughCoinsDialogue : purchaseSuccessfulDialogue, false);
  if (isShowingTutorial) EndWalkthrough();
}

// ----------------------------------------------------------------------------------------- walkthrough

void CharacterScreen::StartWalkthrough() {
  // Marked at once, so that it runs once per profile even when the app closes half-way.
  engine().profile().SetInt(traits_.firstVisitKey, 1);
  isShowingTutorial = true;
  walkthrough_ = Walkthrough::Started;
  if (buyButton)
    if (auto* face = buyButton->GetComponent<ui::Image>()) face->sprite = UnlockSprite;
  SetText(ConfirmationText, "You want to unlock this character?");
  SetShown(FreeOfCost, true);
  SetText(PurchaseText, "Character Unlocked!");
  SetButtonInteractAbles(false);
  SetShown(BackLockedHint, true);
  // Character 0 is owned, so SwitchButtons has just shown Select and hidden Buy; the walkthrough
  // needs the reverse.
  SetShown(selectedImage, false);
  SetShown(selectButton, false);
  SetShown(buyButton, true);
  PlayPulse(buyButton);
}

// Undoes StartWalkthrough from whichever step was reached, then redraws fully so the buttons match
// real ownership again.
void CharacterScreen::EndWalkthrough() {
  if (buyButton)
    if (auto* face = buyButton->GetComponent<ui::Image>()) face->sprite = BuySprite;
  SetText(ConfirmationText, "You want to buy this character?");
  SetShown(FreeOfCost, false);
  SetText(PurchaseText, "Character Purchased!");
  SetButtonInteractAbles(true);
  SetShown(BackLockedHint, false);
  isShowingTutorial = false;
  walkthrough_ = Walkthrough::Off;
  StopPulse(okButton);
  HideAllRobots();
  SetTotalCoins();
  ShowDetailsofGun(currentRobot);
  SwitchButtons(currentRobot);
  ManageArrowButtons();
}

void CharacterScreen::SetButtonInteractAbles(bool val) {
  // Buy, Yes and OK are left out because the walkthrough needs them pressed.
  for (const auto* button : {&backButton, &rightArrow, &leftArrow, &noButton, &watchVideoButton})
    SetInteractable(*button, val);
  if (traits_.selectInInteractables) SetInteractable(selectButton, val);
}

// ----------------------------------------------------------------------------------- select, back, video

void CharacterScreen::SelectClicked() {
  PlayClickSound();
  charnumber = currentRobot;
  // Searches from the top, so the highest visible picture decides; currentRobot stands when none
  // is visible.
  for (int i = static_cast<int>(robotSprites.size()) - 1; i >= 0; --i) {
    const auto& sprite = robotSprites[static_cast<std::size_t>(i)];
    if (sprite && sprite->activeSelf()) {
      charnumber = i;
      break;
    }
  }
  auto& profile = engine().profile();
  // A visible Buy button means the character is not owned, and the missions then keep their
  // earlier one. A missing button counts as not visible.
  if (!buyButton || !buyButton->activeSelf()) profile.SetInt(traits_.missionCharacterKey, charnumber);
  profile.SetInt(traits_.lastSelectedKey, currentRobot);
  if (engine::AssetCache* assets = engine().device().assets) assets->UnloadUnused();
  MyGameConstants::HalloweenMode = traits_.halloweenOnSelect;
  if (Menus_Script_Handler::msh) Menus_Script_Handler::msh->playButton();
}

void CharacterScreen::BackClicked() {
  PlayClickSound();
  if (Menus_Script_Handler::msh) {
    SetShown(Menus_Script_Handler::msh->main_menu_screen, true);
    // Buying or a video reward here changed the balance the main panel shows.
    Menus_Script_Handler::msh->UpdateMMCoins();
  }
  // Outside the check, so the panel closes even without a main menu to return to.
  gameObject().SetActive(false);
}

void CharacterScreen::watchVideoToGetCoins() {
  // The video can outlast this screen, so the callback holds a Ref and tests it; if the screen is
  // gone, nothing is paid.
  NimboAdsManager::ShowRewardedAd([self = engine::Ref<CharacterScreen>(this)] {
    if (self) self->RewardedVideoComplete();
  });
  PlayClickSound();
}

void CharacterScreen::RewardedVideoComplete() {
  engine().log().Write("Adding Coins");
  const int paid = PayCoins(kCoinsPerVideo);
  PlayRewardSound();
  // Receives what PayCoins returned, not the constant, and runs before the total on screen is
  // refreshed.
  OnVideoCoins(paid);
  SetTotalCoins();
}
