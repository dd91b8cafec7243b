/*
 * Gives the profile store a lowest and highest value for whole-number keys, with the way an
 * outside value is to be read. The limits for levels, characters and weapon entries come from
 * content constants, so they move when that content grows. Exact keys go through one local helper,
 * and the weapon keys go straight to the store because they are matched by prefix.
 */
#include "scenes/profile_key_ranges.h"

#include <iterator>
#include <limits>
#include <string_view>

#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"
#include "scenes/campaign_content.h"
#include "scenes/character_content.h"
#include "scenes/main_menu_economy_content.h"

namespace {

using Reading = store::ProfileStore::OutOfRange;
using K = MyGameConstants;
using P = ProfileLiterals;

// As an upper limit this leaves a key open upwards, so only its minimum can take effect.
constexpr int kMaxInt = std::numeric_limits<int>::max();

}  // namespace

void RegisterKeyRanges(store::ProfileStore& profile) {
  // With no reading given, a value outside the range becomes the closer limit: 9 energy bars read
  // as 6.
  const auto range = [&profile](std::string_view key, int min, int max, Reading reading = Reading::Nearest) {
    profile.SetIntRange(std::string(key), min, max, reading);
  };
  // Balances and counts never below zero; energy within its six bars.
  range(K::XP, 0, kMaxInt);
  range(K::cashPref, 0, kMaxInt);
  range(K::EnergyBars, 0, 6);
  range(K::gernadesQuantity, 0, kMaxInt);
  range(K::healthFactor, 1, 2);
  // The level to play must exist (else the first); the levels open run from 1 to one past the last.
  range(K::currentLevelPref, 1, kLevelsPerCampaign, Reading::Default);
  range(K::currentLevelPrefHalloween, 1, kLevelsPerCampaign, Reading::Default);
  // The nearest limit is used here, not the default, so a number that is too high still leaves the
  // whole campaign open.
  range(K::unlockedLevelPref, 1, kLevelsPerCampaign + 1);
  range(K::unlockedLevelPrefHalloween, 1, kLevelsPerCampaign + 1);
  // Characters and the weapon-screen entry are list positions: one outside the list is the first.
  const int lastCharacter = static_cast<int>(character_content::kCharactersPerScreen) - 1;
  for (std::string_view key :
       {K::characterPrefs, K::characterPrefsHalloween, K::prev_robot, K::prev_robothalloween})
    range(key, 0, lastCharacter, Reading::Default);
  // Positions start at 0, so the last valid one is the table size less one.
  range(K::equippedWeapon, 0, static_cast<int>(std::size(economy_content::kWeapons)) - 1, Reading::Default);
  // Yes/no flags: anything but 0 was a yes.
  for (std::string_view key : {K::defaultCash,
                               K::isFirstTime,
                               K::isFirstTimeHorror,
                               K::ratePref,
                               K::FirstTimeMM,
                               K::RobotSelectionFirstTime,
                               K::RobotSelectionFirstTimeHalloween,
                               K::robot1,
                               K::robot2,
                               K::robot3,
                               K::robot4,
                               K::robot5,
                               K::robot1halloween,
                               K::robot2halloween,
                               K::robot3halloween,
                               K::robot4halloween,
                               K::robot5halloween,
                               K::characterSelection,
                               K::characterSelectionHalloween,
                               K::IsfirsttimeReward,
                               K::EnergyGetter,
                               P::IS_FIRST_OPEN,
                               P::GET_COINS,
                               P::ConsentAccepted,
                               P::IS_FIRST_PICK,
                               P::IsDefaultDateTimeSet,
                               P::ShowRemainingTime})
    range(key, 0, 1);
  // The prefix form covers each key that begins with this text, so one call serves the whole group
  // of weapon flags.
  profile.SetIntRange(std::string(K::weaponsPref), 0, 1, Reading::Nearest, /*prefix=*/true);
}
