/*
 * Takes the player from the play buttons to a loaded gameplay scene. The level selection steps ask
 * CurrentCampaign for the panels, flags and profile keys of the mode in force, so one body serves
 * both campaigns. playButton starts GameStoryPlayed, which opens the level panel and has
 * levelCheck lift the locks; Launch later reads those same locks to decide whether a level may
 * start. backButton closes either panel and clears both open flags.
 */
#include <string_view>
#include <vector>

#include "ads/nimbo_ads_manager.h"
#include "frontend/menus_script_handler.h"
#include "loadout/character_halloween_sel.h"
#include "loadout/robot_selection_handler.h"
#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "profile/my_game_constants.h"

using ui::SetShown;

// The road from the main panel to a mission: character screens, the one-time story panel and the level
// selection of the campaign in force (MyGameConstants::HalloweenMode).

namespace {

// The object members are references into the menu, so setting open changes the menu's own flag,
// and a Campaign must not outlive its menu.
struct Campaign {
  const std::vector<engine::Ref<engine::GameObject>>& levels;
  const engine::Ref<engine::GameObject>& panel;
  bool& open;
  const engine::Ref<engine::GameObject>& rewardedUnlock;
  const engine::Ref<engine::GameObject>& story;
  std::string_view storyShownKey;
  std::string_view unlockedKey;
};

Campaign CurrentCampaign(Menus_Script_Handler& m) {
  if (MyGameConstants::HalloweenMode)
    return {m.levelHalloween,
            m.level_selectionHalloween,
            m.inLevelSelectionHalloween,
            m.rewardedAdsButtonHalloween,
            m.GameStoryObjectHorror,
            MyGameConstants::isFirstTimeHorror,
            MyGameConstants::unlockedLevelPrefHalloween};
  return {m.level,
          m.level_selection,
          m.inLevelSelection,
          m.rewardedAdsButton,
          m.GameStoryObject,
          MyGameConstants::isFirstTime,
          MyGameConstants::unlockedLevelPref};
}

}  // namespace

void Menus_Script_Handler::playButton_new() {
  auto& profile = engine().profile();
  if (profile.GetString(ProfileLiterals::Coming_From_GP, "") == "Yes")
    profile.DeleteKey(ProfileLiterals::Coming_From_GP);
  PlayClickSound();
  SetShown(main_menu_screen, false);
  SetShown(robotSelection, true);
  if (RobotSelectionHandler::rsh) RobotSelectionHandler::rsh->OntoSpecificCharacter();
}

void Menus_Script_Handler::playButton_newHalloween() {
  PlayClickSound();
  SetShown(main_menu_screen, false);
  SetShown(robotSelection, false);
  if (!CharacterHalloweenSel::chs) return;
  CharacterHalloweenSel::chs->gameObject().SetActive(true);
  CharacterHalloweenSel::chs->OntoSpecificCharacter();
}

void Menus_Script_Handler::playButton() {
  PlayClickSound();
  SetShown(robotSelection, false);
  // The Halloween screen's Select leads here too, and its screen must not stay over the level selection.
  if (CharacterHalloweenSel::chs) CharacterHalloweenSel::chs->gameObject().SetActive(false);
  SetShown(main_menu_screen, false);
  StartCoroutine(GameStoryPlayed());
}

engine::Routine Menus_Script_Handler::GameStoryPlayed() {
  // Chosen before the waits, so the story flag and the panel belong to the same campaign.
  Campaign campaign = CurrentCampaign(*this);
  auto& profile = engine().profile();
  if (profile.GetInt(campaign.storyShownKey, 0) == 0) {
    SetShown(campaign.story, true);
    co_await engine::WaitForSeconds(1.0);
    // Stored after the wait: a routine ended during that second leaves the flag at 0, and the
    // story shows again next time.
    profile.SetInt(campaign.storyShownKey, 1);
  }
  co_await engine::WaitForSeconds(0.1);
  SetShown(campaign.panel, true);
  campaign.open = true;
  level_selection_initaliztion();
}

void Menus_Script_Handler::level_selection_initaliztion() {
  engine().time().timeScale = 1;
  Campaign campaign = CurrentCampaign(*this);
  const int unlocked = engine().profile().GetInt(campaign.unlockedKey, 0);
  // Hides the unlock button when no locked level remains: with 10 levels, a stored 10 hides it and
  // 9 leaves it.
  if (unlocked >= static_cast<int>(campaign.levels.size())) SetShown(campaign.rewardedUnlock, false);
  levelCheck();
}

// The stored value counts open levels, and a missing one reads as 1, so level 1 starts open. Child
// 0 of a button is its lock; locks are hidden here and not shown again. A value above the list's
// size stops at the last button.
void Menus_Script_Handler::levelCheck() {
  Campaign campaign = CurrentCampaign(*this);
  playerPrefUnlockValue = engine().profile().GetInt(campaign.unlockedKey, 1);
  for (int i = 0; i < playerPrefUnlockValue && i < static_cast<int>(campaign.levels.size()); ++i) {
    const auto& button = campaign.levels[static_cast<std::size_t>(i)];
    if (button && button->GetChild(0)) button->GetChild(0)->SetActive(false);
  }
}

void Menus_Script_Handler::RewardedUnlockLevel() {
  Campaign campaign = CurrentCampaign(*this);
  auto& profile = engine().profile();
  // Without a stored value the count starts from 1, so the first unlock writes 2 and opens level
  // 2. It is stored before levelCheck reads it back.
  profile.SetInt(campaign.unlockedKey, profile.GetInt(campaign.unlockedKey, 1) + 1);
  if (profile.GetInt(campaign.unlockedKey, 0) >= static_cast<int>(campaign.levels.size()))
    SetShown(campaign.rewardedUnlock, false);
  levelCheck();
}

void Menus_Script_Handler::backButton() {
  PlayClickSound();
  SetShown(main_menu_screen, true);
  // Both campaigns' panels bind this button, so it closes whichever is open.
  SetShown(level_selection, false);
  SetShown(level_selectionHalloween, false);
  inLevelSelection = false;
  inLevelSelectionHalloween = false;
}

// True tells the caller that a level panel was open and has been closed; false means nothing
// changed.
bool Menus_Script_Handler::CloseLevelSelectionOnBackKey() {
  if (!inLevelSelection && !inLevelSelectionHalloween) return false;
  backButton();
  return true;
}

void Menus_Script_Handler::PlayLevel(int levelNumber) {
  Launch(levelNumber, false);
}

void Menus_Script_Handler::PlayLevelHalloween(int levelNumber) {
  Launch(levelNumber, true);
}

// The campaign comes from the halloween argument, not from HalloweenMode. Energy is tested here
// but not spent.
void Menus_Script_Handler::Launch(int levelNumber, bool halloween) {
  auto& profile = engine().profile();
  // The energy test comes first: short of energy, every level button opens the refill dialog.
  if (profile.GetInt(MyGameConstants::EnergyBars, 0) < kLaunchEnergyBars) {
    SetShown(EnergyFillerDialogue, true);
    return;
  }
  // A locked level, or a number without a button, does nothing at all (not even the click).
  const auto& levels = halloween ? levelHalloween : level;
  // Level numbers start at 1, so this check keeps levelNumber - 1 inside the list.
  if (levelNumber < 1 || levelNumber > static_cast<int>(levels.size())) return;
  const auto& button = levels[static_cast<std::size_t>(levelNumber - 1)];
  if (!button) return;
  if (const engine::GameObject* lock = button->GetChild(0); lock && lock->activeSelf()) return;

  PlayClickSound();
  SetShown(loadingScreenObject, true);
  profile.SetInt(halloween ? MyGameConstants::currentLevelPrefHalloween : MyGameConstants::currentLevelPref,
                 levelNumber);
  if (!halloween) NimboAdsManager::ShowInterstitialAd();
  // A refused load (logged by the engine) leaves the player on the level selection, not under the cover.
  if (!engine().LoadScene(halloween ? "GamePlay Halloween" : "GamePlay"))
    SetShown(loadingScreenObject, false);
}

// A stored 5 shows the text, 6 does not; a missing value reads as 1 and shows it.
void Menus_Script_Handler::HalloweenModeUnlockChecker() {
  if (engine().profile().GetInt(MyGameConstants::unlockedLevelPref, 1) <= 5) SetShown(ModeUnlockText, true);
}
