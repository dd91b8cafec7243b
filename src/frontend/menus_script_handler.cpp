/*
 * Runs the main menu from waking to the back key: Awake shares the controller and its reward table
 * through statics and fills in the energy and coin displays, then Start picks the panel a
 * returning player lands on. Rewarded videos work in two halves. The button's method records what
 * was asked for, as a stored mark for coins or as two flags for a level or energy, and the ad's
 * callback later reads that record in RewardedVideoComplete to choose the payout. Coin payouts
 * also depend on animIndex, which must be set before the animation or its "+N" line starts.
 */
#include "frontend/menus_script_handler.h"

#include <string>

#include "ads/fb_analytics.h"
#include "ads/nimbo_ads_manager.h"
#include "frontend/controls_panel.h"
#include "frontend/economy_sounds.h"
#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "profile/coin_balance.h"
#include "profile/my_game_constants.h"

using ui::SetShown;

namespace {

constexpr double kLoadingCoverSeconds = 5.0;
// Shared by coinAnimRoutine and ShowCoinsPaid, so that the animation and its "+N" line are given
// the same length.
constexpr double kCoinAnimationSeconds = 2.5;
constexpr int kCoinsPerVideo = 100;

// The first main-menu wake of an installation reports it, once. The mark is stored only when the event was
// actually sent: an event dropped because analytics was not ready yet is sent at a later wake instead.
void ReportFirstOpen(store::ProfileStore& profile) {
  if (profile.GetInt(ProfileLiterals::IS_FIRST_OPEN, 0) != 0) return;
  if (!FbAnalytics::Instance || !FbAnalytics::Instance->ready()) return;
  LogAnalyticsEvent("firstopen");
  profile.SetInt(ProfileLiterals::IS_FIRST_OPEN, 1);
}

}  // namespace

engine::Ref<Menus_Script_Handler> Menus_Script_Handler::msh;
bool Menus_Script_Handler::inDesktopWindow = false;
std::vector<int> Menus_Script_Handler::rewardTable_;

int Menus_Script_Handler::LevelReward(int level) {
  // The negative test has to come before the cast, which would turn -1 into a huge index. With a
  // table of three entries, level 2 reads the last one and level 3 gives 0.
  if (level < 0 || static_cast<std::size_t>(level) >= rewardTable_.size()) return 0;
  return rewardTable_[static_cast<std::size_t>(level)];
}

void Menus_Script_Handler::Awake() {
  ReportFirstOpen(engine().profile());
  engine().time().timeScale = 1;
  msh = this;
  // A copy in static storage, because LevelCompleteReward goes away with this object while
  // LevelReward must still answer during a mission.
  rewardTable_ = LevelCompleteReward;
  if (aboutUs_Text_UI) aboutUs_Text_UI->text = aboutUs_text;
  if (!showSocialMediaButtons)
    for (const auto& button : aboutUsDialoug_InteractiveButtons) SetShown(button, false);
  // A one-time request left in the profile: the refill dialog opens on this wake, and clearing the
  // mark keeps it closed on the next.
  if (engine().profile().GetInt(MyGameConstants::EnergyGetter, 0) == 1) {
    SetShown(EnergyFillerDialogue, true);
    engine().profile().SetInt(MyGameConstants::EnergyGetter, 0);
  }
  CheckEnergy();
  SetShown(Env, true);
  // The menu opens on the player's balance (the main panel and the store panel show it from the start).
  UpdateMMCoins();
}

void Menus_Script_Handler::Start() {
  if (SoundManager_Script::_instance)
    SoundManager_Script::_instance->playMusic_Sound(SoundManager_Script::_instance->mmSound);
  // Only started here: Start does not wait for the cover's five seconds, so the panel choice below
  // goes on meanwhile.
  StartCoroutine(loadScreenDisplay());

  auto& profile = engine().profile();
  if (profile.GetString(ProfileLiterals::Coming_From_GP, "") == "Yes") {
    // Back from a mission's next button: on to the campaign's character screen or its level selection.
    const std::string_view flag = MyGameConstants::HalloweenMode
                                      ? MyGameConstants::characterSelectionHalloween
                                      : MyGameConstants::characterSelection;
    // The flag is good for one visit to the character screen. It is put back to 0 afterwards, so a
    // later return with nothing newly set goes to playButton instead.
    if (profile.GetInt(flag, 0) == 1) {
      if (MyGameConstants::HalloweenMode)
        playButton_newHalloween();
      else
        playButton_new();
      profile.SetInt(flag, 0);
    } else {
      playButton();
    }
  }
  // A stored value of 5 keeps the lock image and 6 hides it; a profile without the value counts as
  // 1.
  if (profile.GetInt(MyGameConstants::unlockedLevelPref, 1) > 5) SetShown(LockImageMode, false);
}

void Menus_Script_Handler::LateUpdate() {
  // The device back key asks for an interstitial; the menu never quits the app by itself.
  if (!engine().input().GetKeyDown(engine::Key::Escape)) return;
  // The controls panel keeps the key: there it cancels a binding that waits for its key.
  if (engine().FindObjectOfType<ControlsPanel>()) return;
  // An open level selection uses up the key press by closing, so the ad is requested only when
  // there was nothing to close.
  if (CloseLevelSelectionOnBackKey()) return;
  engine().log().Write("Interstitial Call Sent Now Show Ad = AppExit Interstitial");
  NimboAdsManager::ShowInterstitialAd();
}

engine::Routine Menus_Script_Handler::loadScreenDisplay() {
  SetShown(loadingScreenObject, true);
  co_await engine::WaitForSeconds(kLoadingCoverSeconds);
  SetShown(loadingScreenObject, false);
}

// ------------------------------------------------------------------------------------------------ coins

void Menus_Script_Handler::ShowCoinBalance(int coins) {
  const std::string text = std::to_string(coins);
  if (TotalCoinsText) TotalCoinsText->text = text;
  if (TotalCoinsStore) TotalCoinsStore->text = text;
}

void Menus_Script_Handler::UpdateMMCoins() {
  TotalCoins = CoinBalance();
  ShowCoinBalance(TotalCoins);
}

void Menus_Script_Handler::UpdateCoinsText() {
  // The balance is read again from the profile's coins below, so a payout must be made before this
  // call for the labels to include it.
  StartCoroutine(coinAnimRoutine());
  LogAnalyticsEvent("HourlyBonus");
  ShowCoinBalance(CoinBalance());
}

Menus_Script_Handler::ObjectRef Menus_Script_Handler::CoinAnimation() const {
  switch (animIndex) {
    case 0:
      return coinsAnimHourly;
    case 1:
      return coinsAnimRewardMenu;
    case 2:
      return coinsAnimRewardStore;
    default:
      // An empty reference for an unknown index; coinAnimRoutine leaves early for the same values,
      // so the two ranges must change together.
      return {};
  }
}

void Menus_Script_Handler::ShowCoinsPaid(int coins) {
  coinsPaid_.Paid(CoinAnimation(), coins, engine().time().time, kCoinAnimationSeconds);
}

engine::Routine Menus_Script_Handler::coinAnimRoutine() {
  if (animIndex < 0 || animIndex > 2) co_return;
  if (animIndex == 1) LogAnalyticsEvent("RewardeVideoMainMenu");
  // Held in a local because animIndex may change during the wait; asking again afterwards could
  // hide a different object and leave this one showing.
  const ObjectRef shown = CoinAnimation();
  SetShown(shown, true);
  co_await engine::WaitForSeconds(kCoinAnimationSeconds);
  SetShown(shown, false);
}

void Menus_Script_Handler::RewardedVideoCoins(int index) {
  animIndex = index;
  // Stored before the ad is requested, since RewardedVideoComplete recognises a coins video by
  // this mark alone.
  engine().profile().SetInt(ProfileLiterals::GET_COINS, 1);
  engine().log().Write("Video Clicked");
  PlayClickSound();
  // The callback may run after the menu scene has been replaced, so it holds a reference it can
  // test rather than a bare this.
  NimboAdsManager::ShowRewardedAd([self = Ref<Menus_Script_Handler>(this)] {
    if (self) self->RewardedVideoComplete();
  });
}

void Menus_Script_Handler::showRewardedAd(bool UnlockLevel) {
  // The two flags are always opposites here: true asks for a level, false for energy bars.
  isunlockLevel = UnlockLevel;
  isGetEnergy = !UnlockLevel;
  NimboAdsManager::ShowRewardedAd([self = Ref<Menus_Script_Handler>(this)] {
    if (self) self->RewardedVideoComplete();
  });
}

void Menus_Script_Handler::RewardedVideoComplete() {
  StartCoroutine(coinAnimRoutine());
  auto& profile = engine().profile();
  // A coins video that was started and not yet paid wins over the level and energy rewards.
  if (profile.GetInt(ProfileLiterals::GET_COINS, 0) == 1) {
    // The returned amount, not the constant, goes to ShowCoinsPaid, so the line reports what
    // PayCoins says it paid.
    const int paid = PayCoins(kCoinsPerVideo);
    // Without the mark the read above falls back to 0, which lets the next video reach the level
    // and energy branches.
    profile.DeleteKey(ProfileLiterals::GET_COINS);
    UpdateCoinsText();
    ShowCoinsPaid(paid);
    PlayRewardSound();
    return;
  }
  if (isunlockLevel) {
    RewardedUnlockLevel();
    return;
  }
  if (isGetEnergy) VideotoGet2EnergyBars();
}

// ----------------------------------------------------------------------------------- dialogs and links

void Menus_Script_Handler::aboutUsDialoug(bool temp) {
  PlayClickSound();
  SetShown(aboutUs_Dialoug, temp);
}

void Menus_Script_Handler::settingsDialoug(bool temp) {
  PlayClickSound();
  if (!temp) {
    SetShown(settings_Dialoug, false);
    return;
  }
  SetShown(settings_Dialoug, true);
  // Checked at each opening, so a rating given since the last one takes the button away.
  if (engine().profile().GetInt(MyGameConstants::ratePref, 0) == 1) SetShown(rateusButton, false);
}

void Menus_Script_Handler::rateUSButton() {
  PlayClickSound();
}

void Menus_Script_Handler::OpenLink(const std::string& url) {
  engine().OpenURL(url);
}

void Menus_Script_Handler::moreAppsButton() {
  PlayClickSound();
  OpenLink(developerPageLink);
}

void Menus_Script_Handler::visitFacebook() {
  PlayClickSound();
  OpenLink(fb_Link);
}

void Menus_Script_Handler::visitYoutube() {
  PlayClickSound();
  OpenLink(youTube_Link);
}

void Menus_Script_Handler::visitTwitter() {
  PlayClickSound();
  OpenLink(twitterLink);
}

void Menus_Script_Handler::visitGooglePlus() {
  OpenLink(gPlus_Link);
}

void Menus_Script_Handler::openCrossPromotion(const std::string& url) {
  OpenLink(url);
}

void Menus_Script_Handler::privacyButton_Click() {
  PlayClickSound();
  OpenLink(currentPrivacyLink);
}

void Menus_Script_Handler::changeQuality_Settings(int temp) {
  PlayClickSound();
  struct Choice {
    int level, vSync, antiAliasing;
    bool low, medium, high;
  };
  // Rows follow the button numbers 1 to 3. For example, 2 reads row 1: quality level 3, no
  // anti-aliasing, and only the medium button drawn as on.
  static constexpr Choice kChoices[] = {
      {1, 0, 0, true, false, false}, {3, 0, 0, false, true, false}, {5, 0, 1, false, false, true}};
  // Any other number still plays the click but leaves the quality and the button images as they
  // were.
  if (temp < 1 || temp > 3) return;
  const Choice& c = kChoices[temp - 1];
  auto& quality = engine().quality();
  quality.SetQualityLevel(c.level, false);
  quality.vSyncCount = c.vSync;
  quality.antiAliasing = c.antiAliasing;
  if (lowButton) lowButton->sprite = c.low ? lowButton_ON : lowButton_OFF;
  if (mediumButton) mediumButton->sprite = c.medium ? mediumButton_ON : mediumButton_OFF;
  if (highButton) highButton->sprite = c.high ? highButton_ON : highButton_OFF;
}

void Menus_Script_Handler::HideBigBanner() {
  NimboAdsManager::HideLargeBanner();
}
