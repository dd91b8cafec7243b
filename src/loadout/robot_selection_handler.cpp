/*
 * Supplies the normal campaign's data and extras to the shared CharacterScreen base, configuring
 * it through kTraits and overriding its hooks. Awake and OnEnable each do their own step first and
 * then hand over to the base. A character button leads through OpenCharacter to ShowCharacter,
 * while a paid video arrives in OnVideoCoins, which starts the coin animation and the paid line
 * with the same duration.
 */
#include "loadout/robot_selection_handler.h"

#include <cstddef>

#include "platform/engine/engine.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "profile/my_game_constants.h"

using ui::SetShown;

namespace {

constexpr double kCoinAnimationSeconds = 2.5;

}  // namespace

const CharacterScreenTraits RobotSelectionHandler::kTraits = {
    .firstVisitKey = MyGameConstants::RobotSelectionFirstTime,
    .ownershipKeys = {MyGameConstants::robot1, MyGameConstants::robot2, MyGameConstants::robot3,
                      MyGameConstants::robot4, MyGameConstants::robot5},
    .lastSelectedKey = MyGameConstants::prev_robot,
    .missionCharacterKey = MyGameConstants::characterPrefs,
    .halloweenOnSelect = false,
    .rightArrowUpTo = 3,
    .walksToLastCharacter = false,
    .logsShownIndex = true,
    .selectInInteractables = false,
};

engine::Ref<RobotSelectionHandler> RobotSelectionHandler::rsh;

void RobotSelectionHandler::Awake() {
  rsh = this;
  CharacterScreen::Awake();
}

void RobotSelectionHandler::OnEnable() {
  // A coin animation's hiding routine stops when the screen is hidden; it must not greet the next showing.
  SetShown(coinsAnim, false);
  coinsPaid_.Reset();
  CharacterScreen::OnEnable();
}

void RobotSelectionHandler::OpenCharacter(int index) {
  PlayClickSound();
  ShowCharacter(index);
}

// Lights the highlight of the button at index and puts out the others; an index outside the list
// puts them all out.
void RobotSelectionHandler::HighlightCharacterButton(int index) {
  for (std::size_t i = 0; i < characterButtons.size(); ++i) {
    const auto& button = characterButtons[i];
    if (!button) continue;
    if (engine::GameObject* highlight = button->GetChild(0))
      highlight->SetActive(static_cast<int>(i) == index);
  }
}

void RobotSelectionHandler::OnVideoCoins(int paid) {
  // A reward that arrives while the screen is hidden starts no animation here.
  if (!gameObject().activeInHierarchy()) return;
  StartCoroutine(coinAnimRoutine());
  coinsPaid_.Paid(coinsAnim, paid, engine().time().time, kCoinAnimationSeconds);
}

engine::Routine RobotSelectionHandler::coinAnimRoutine() {
  SetShown(coinsAnim, true);
  co_await engine::WaitForSeconds(kCoinAnimationSeconds);
  SetShown(coinsAnim, false);
}
