#include "scenes/main_menu_scene.h"

#include <algorithm>

#include "frontend/menus_script_handler.h"
#include "platform/engine/engine.h"
#include "profile/sound_manager_script.h"
#include "scenes/campaign_content.h"
#include "scenes/main_menu_build.h"
#include "scenes/main_menu_content.h"
#include "scenes/sound_manager_object.h"
#include "scenes/ui_builders.h"

namespace {

// The parts in drawing order: a later part's screens are drawn over an earlier one's.
constexpr MainMenuPart kParts[] = {
    BuildBackdrop,
    BuildMainPanel,
    BuildStorePanel,
    // Full screens that replace the main panel go here: level selection, character screens, weapon screen
    // and store.
    BuildLevelSelections,
    BuildCharacterScreens,
    BuildWeaponScreen,
    BuildSuppliesStore,
    BuildSettingsDialog,
    BuildControlsPanel,
    BuildAboutDialog,
    // Dialogs over the main panel go here: energy, daily bonus, reward calendar, consent, rating.
    BuildEnergy,
    BuildDailyBonus,
    BuildRewardCalendar,
    BuildRating,
    BuildCoinAnimations,
    BuildLoadingCover,
    // Over everything, the loading cover included: the first start asks for ad consent.
    BuildConsent,
};

void FillMenuSettings(Menus_Script_Handler& menu) {
  using namespace main_menu_content;
  menu.aboutUs_text = kAboutText;
  menu.showSocialMediaButtons = kShowSocialMediaButtons;
  menu.currentPrivacyLink = kPrivacyLink;
  menu.developerPageLink = kDeveloperPageLink;
  menu.fb_Link = kFacebookLink;
  menu.youTube_Link = kYouTubeLink;
  menu.gPlus_Link = kGooglePlusLink;
  menu.twitterLink = kTwitterLink;
  menu.LevelCompleteReward.assign(kLevelCompleteReward.begin(), kLevelCompleteReward.end());
}

}  // namespace

void BuildMainMenuScene(engine::Engine& engine) {
  auto& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<ui::RectTransform>().Stretch();
  auto& menu = canvas.AddComponent<Menus_Script_Handler>();
  FillMenuSettings(menu);

  MainMenuBuild build{engine, canvas, menu, BuildSoundManager(engine)};
  for (MainMenuPart part : kParts) part(build);
}
