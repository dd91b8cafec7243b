/*
 * Configures the shared character screen with the Halloween profile keys and rules, and publishes
 * the woken instance through chs.
 */
#include "loadout/character_halloween_sel.h"

#include "profile/my_game_constants.h"

// CharacterScreen keeps a reference to this table, not a copy. With rightArrowUpTo at 4, the step
// from 4 to 5 is the last one.
const CharacterScreenTraits CharacterHalloweenSel::kTraits = {
    .firstVisitKey = MyGameConstants::RobotSelectionFirstTimeHalloween,
    .ownershipKeys = {MyGameConstants::robot1halloween, MyGameConstants::robot2halloween,
                      MyGameConstants::robot3halloween, MyGameConstants::robot4halloween,
                      MyGameConstants::robot5halloween},
    .lastSelectedKey = MyGameConstants::prev_robothalloween,
    .missionCharacterKey = MyGameConstants::characterPrefsHalloween,
    .halloweenOnSelect = true,
    .rightArrowUpTo = 4,
    .walksToLastCharacter = true,
    .logsShownIndex = false,
    .selectInInteractables = true,
};

engine::Ref<CharacterHalloweenSel> CharacterHalloweenSel::chs;

void CharacterHalloweenSel::Awake() {
  chs = this;
  CharacterScreen::Awake();
}
