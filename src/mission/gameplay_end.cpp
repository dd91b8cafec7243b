// The mission's end: the complete and fail dialogs, the unlock, the reward and its doubling, the ammunition
// offers, the rate prompt and the hand-over of "Next".
#include <algorithm>
#include <limits>
#include <string>

#include "ads/fb_analytics.h"
#include "ads/nimbo_ads_manager.h"
#include "frontend/menus_script_handler.h"
#include "mission/gameplay_script_handler.h"
#include "mission/mission_displays.h"
#include "mission/mission_results.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/shooter/weapon_manager.h"
#include "platform/store/profile_store.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "profile/my_game_constants.h"
#include "profile/saturating_add.h"
#include "profile/sound_manager_script.h"

namespace {

using mission_displays::EnergyFill;
using mission_displays::kMaxEnergyBars;
using mission_displays::SetListening;

// The end dialog opens over a world that is still moving; the freeze follows after this wait.
constexpr double kFreezeAfterDialogSeconds = 1.7;
constexpr double kRewardDelaySeconds = 0.05;
constexpr double kCoinAnimationSeconds = 2.5;
constexpr int kEnergyPerFailure = 2;
constexpr int kVideoRounds = 30;
constexpr int kCoinRounds = 10;
constexpr int kCoinRoundsPrice = 100;
constexpr int kRatePromptLevel = 3;
constexpr int kToastSeconds = 2;
constexpr const char* kBoughtRounds = "You successfully got 10 bullets";
constexpr const char* kNotEnoughCoins = "Not Have Enough Coins ";
constexpr const char* kNoWeaponToLoad = "No weapon in hand to load";
constexpr const char* kAmmunitionFull = "Your ammunition is already full";
constexpr const char* kNoValue = "-";  // a result the mission has none of

using ui::SetShown;
using ui::SetText;

int Doubled(int value) {
  return SaturatingAdd(value, value);
}

// The weapon a round of ammunition goes to: the one in hand, else the first firearm owned.
int AmmunitionSlot(const shooter::WeaponManager& weapons) {
  // A melee weapon or grenade in hand takes no rounds, so the search falls back to the owned
  // weapons in list order. A result of 0 means there is no firearm, and the caller then adds
  // nothing.
  if (const shooter::Weapon* current = weapons.current();
      current && !current->tuning.melee && current->tuning.slot != shooter::kGrenadeSlot)
    return current->tuning.slot;
  for (const shooter::Weapon& weapon : weapons.weapons())
    if (weapon.owned && !weapon.tuning.melee && weapon.tuning.slot != shooter::kGrenadeSlot)
      return weapon.tuning.slot;
  return 0;
}

}  // namespace

// The menu's rewards take precedence; the mission's own fallback list serves when HasLevelRewards
// is false. A level outside that fallback list pays 0.
int Gameplay_Script_Handler::LevelReward() const {
  if (Menus_Script_Handler::HasLevelRewards()) return Menus_Script_Handler::LevelReward(selectedLevel_Prefs);
  if (selectedLevel_Prefs < 0 ||
      static_cast<std::size_t>(selectedLevel_Prefs) >= LevelCompleteRewardFallback.size())
    return 0;
  return LevelCompleteRewardFallback[static_cast<std::size_t>(selectedLevel_Prefs)];
}

// Settles the grenade stock before hiding the level object. A level number outside totalLevels
// hides nothing.
void Gameplay_Script_Handler::SwitchLevelOff() {
  SaveGrenadeStock();
  if (selectedLevel_Prefs >= 0 && static_cast<std::size_t>(selectedLevel_Prefs) < totalLevels.size())
    SetShown(totalLevels[static_cast<std::size_t>(selectedLevel_Prefs)], false);
}

// Charges the profile for store grenades thrown in this mission, at most once. The saved flag is
// set only after a weapon manager is found, so a call made without one leaves the settling to a
// later call.
void Gameplay_Script_Handler::SaveGrenadeStock() {
  if (!grenades_granted_ || grenades_saved_) return;
  shooter::WeaponManager* weapons = currentWeapons();
  if (!weapons) return;
  grenades_saved_ = true;
  // The level's own grenades go first; only what was thrown beyond them comes out of the store's stock.
  const int thrown = std::max(0, carried_grenades_ - weapons->grenades());
  // With 3 level grenades and 2 from the store, 5 are carried. Ending with 1 means 4 thrown, 1 of
  // them from the stock, and 1 is stored. Ending with 4 gives 1 - 3 = -2, which clamps to 0, and
  // the profile is not written. The upper bound keeps the stored stock from going below zero.
  const int fromStock = std::clamp(thrown - level_grenades_, 0, stock_grenades_);
  if (fromStock > 0)
    engine().profile().SetInt(MyGameConstants::gernadesQuantity, stock_grenades_ - fromStock);
}

// ---------------------------------------------------------------------------------------------- complete

void Gameplay_Script_Handler::level_complete_dailoug() {
  // The first outcome wins: the event flag stops a repeated call and outcome_ stops a completion
  // after a failure. The unlock and the reward below rely on this to happen once per mission.
  if (level_complete_or_fail_event || outcome_ == MissionOutcome::Failed) return;
  level_complete_or_fail_event = true;
  outcome_ = MissionOutcome::Complete;
  clock_.Stop(engine().time().time);
  // The freeze is not due yet; delayedTimeScaler_CompleteFail raises this flag once its wait is
  // over.
  end_scale_dropped_ = false;
  EnterState(MissionState::Ended);
  SetShown(pause_dailoug, false);
  SetShown(GoToHomeDialogue, false);

  const std::string level = std::to_string(selectedLevel_Prefs);
  LogAnalyticsEvent("Level_Completed" + level);

  auto& profile = engine().profile();
  // Each campaign keeps its own current and unlocked level, so progress in one does not open
  // levels in the other.
  const auto currentKey =
      HalloweenMode ? MyGameConstants::currentLevelPrefHalloween : MyGameConstants::currentLevelPref;
  const auto unlockedKey =
      HalloweenMode ? MyGameConstants::unlockedLevelPrefHalloween : MyGameConstants::unlockedLevelPref;
  const int current = profile.GetInt(currentKey, 1);
  const int unlocked = profile.GetInt(unlockedKey, 1);
  // Only finishing the newest unlocked level moves the unlock on: with 4 unlocked, completing 4
  // stores 5, while replaying 2 leaves it at 4. Missing entries read as 1, so a first completion
  // stores 2.
  if (current == unlocked) {
    profile.SetInt(unlockedKey, SaturatingAdd(unlocked, 1));
    unlockedLevel_Prefs = profile.GetInt(unlockedKey, 1);
  }

  if (engine().device().vibrator) engine().device().vibrator->Vibrate();
  NimboAdsManager::ShowRectBanner();
  NimboAdsManager::ShowInterstitialAd();
  if (SoundManager_Script::_instance) {
    SoundManager_Script::_instance->gp_Sound_Stop();
    SoundManager_Script::_instance->levelFail_Or_CompleteSound(SoundManager_Script::_instance->levelComplete);
  }
  hide_all_game_play_buttons();
  // The prompt comes up once per profile. ratePref is written as the prompt opens, whatever the
  // player answers, and both campaigns share it.
  if (current == kRatePromptLevel && profile.GetInt(MyGameConstants::ratePref, 0) != 1) {
    profile.SetInt(MyGameConstants::ratePref, 1);
    SetShown(rate_us_dialoug, true);
  }
  SetShown(level_complete, true);
  XpCalculate();
  // Takes the kills and shots from the weapon manager before SwitchLevelOff hides the level, and
  // needs the clock already stopped above.
  ShowMissionResults();
  SetListening(false);
  SwitchLevelOff();
  StartCoroutine(delayedTimeScaler_CompleteFail());
}

// Shows the energy as it stands, since a win costs none, and leaves the payment itself to
// XpCalculateAnim.
void Gameplay_Script_Handler::XpCalculate() {
  LevelCompletevalue = engine().profile().GetInt(MyGameConstants::EnergyBars, 0);
  if (LevelCompleteEnergyBar) LevelCompleteEnergyBar->fillAmount = EnergyFill(LevelCompletevalue);
  xp = engine().profile().GetInt(MyGameConstants::XP, 0);
  StartCoroutine(XpCalculateAnim());
}

engine::Routine Gameplay_Script_Handler::XpCalculateAnim() {
  // This wait runs in game time, so it has to end before the world freezes: 0.05 seconds here
  // against 1.7 for the freeze.
  co_await engine::WaitForSeconds(kRewardDelaySeconds);
  const int reward = LevelReward();
  // Read, add and write at the moment of payment, so a coin change in between is not lost.
  xp = SaturatingAdd(engine().profile().GetInt(MyGameConstants::XP, 0), reward);
  Xpnew = reward;
  SetText(Xptext, std::string(" ").append(std::to_string(xp)));
  SetText(XpNewText, std::string(" ").append(std::to_string(Xpnew)));
  engine().profile().SetInt(MyGameConstants::XP, xp);
}

engine::Routine Gameplay_Script_Handler::delayedTimeScaler_CompleteFail() {
  co_await engine::WaitForSeconds(kFreezeAfterDialogSeconds);
  // The flag goes up before ApplyTimeScale, which works out the speed from the mission's state and
  // would otherwise still find the world running.
  end_scale_dropped_ = true;
  ApplyTimeScale();
}

void Gameplay_Script_Handler::ShowMissionResults() {
  // The clock stopped when the outcome was decided.
  results_ = {};
  // A clock that never started leaves seconds empty: the time shows as "-", and no completion time
  // is recorded.
  if (clock_.started()) results_.seconds = clock_.seconds(engine().time().time);
  // Without a weapon manager the counts keep the zeros they were just reset to.
  if (const shooter::WeaponManager* weapons = currentWeapons()) {
    results_.kills = weapons->kills();
    results_.shots = weapons->marksmanship().shots;
    results_.hits = weapons->marksmanship().hits;
    results_.headshots = weapons->marksmanship().headshots;
  }
  auto& profile = engine().profile();
  new_best_time_ = results_.seconds && mission_results::RecordCompletion(
                                           profile, HalloweenMode, selectedLevel_Prefs, *results_.seconds);
  // Read after RecordCompletion, so a record set by this run is already the best time shown.
  best_time_ = mission_results::BestTime(profile, HalloweenMode, selectedLevel_Prefs);

  SetText(resultKillsText, std::to_string(results_.kills));
  SetText(resultTimeText, results_.seconds ? mission_results::TimeText(*results_.seconds) : kNoValue);
  SetText(resultAccuracyText, mission_results::AccuracyText(results_.shots, results_.hits));
  SetText(resultHeadshotsText, std::to_string(results_.headshots));
  SetText(bestTimeText, best_time_ ? mission_results::TimeText(*best_time_) : kNoValue);
  SetShown(newBestMark, new_best_time_);
}

// -------------------------------------------------------------------------------------------------- fail

void Gameplay_Script_Handler::level_fail_dailoug() {
  // Mirrors the guard of the complete dialog: a mission already won can no longer fail, and a
  // second call does not charge energy again.
  if (level_complete_or_fail_event || outcome_ == MissionOutcome::Complete) return;
  level_complete_or_fail_event = true;
  outcome_ = MissionOutcome::Failed;
  clock_.Stop(engine().time().time);
  end_scale_dropped_ = false;
  EnterState(MissionState::Ended);
  SetShown(pause_dailoug, false);
  SetShown(GoToHomeDialogue, false);

  LogAnalyticsEvent("Failed_Level" + std::to_string(selectedLevel_Prefs));
  if (SoundManager_Script::_instance) {
    SoundManager_Script::_instance->gp_Sound_Stop();
    SoundManager_Script::_instance->levelFail_Or_CompleteSound(SoundManager_Script::_instance->levelFail);
  }
  NimboAdsManager::ShowRectBanner();
  NimboAdsManager::ShowInterstitialAd();
  hide_all_game_play_buttons();
  if (engine().device().vibrator) engine().device().vibrator->Vibrate();
  if (!FailTexts.empty()) {
    // Picks among the first five texts at most: a list of 8 gives an upper bound of 5, a list of 3
    // gives 3. The empty check above keeps the index from reaching into an empty list.
    const int pick = engine().random().Range(0, std::min<int>(5, static_cast<int>(FailTexts.size())));
    SetText(FailTextBox, FailTexts[static_cast<std::size_t>(pick)]);
  }
  SetShown(level_fail, true);
  // Charges the failure as well as drawing the bar, so it must run once per failure, not on every
  // redraw.
  EnergyLevelSetter();
  SwitchLevelOff();
  SetListening(false);
  StartCoroutine(delayedTimeScaler_CompleteFail());
}

void Gameplay_Script_Handler::EnergyLevelSetter() {
  // Never below an empty bar, whatever the profile held.
  const int stored = engine().profile().GetInt(MyGameConstants::EnergyBars, 0);
  // A stored 5 becomes 3, and a stored 1 becomes 0 instead of -1. A value far above the maximum is
  // brought down to a full bar.
  EnergyLevelBar = std::clamp(stored - kEnergyPerFailure, 0, kMaxEnergyBars);
  engine().profile().SetInt(MyGameConstants::EnergyBars, EnergyLevelBar);
  if (LevelFailEnergyBar) LevelFailEnergyBar->fillAmount = EnergyFill(EnergyLevelBar);
}

// ----------------------------------------------------------------------------------------- rewarded videos

void Gameplay_Script_Handler::DoubleCoinRewardedVideoShow() {
  PlayClickSound();
  // The two flags exclude each other. The ad callback does not say which offer it belongs to, so
  // RewardedVideoComplete reads the kind from them.
  give30ammos = false;
  givedoublereward = true;
  // The mission scene can be gone by the time the video ends; the Ref is tested so that the
  // callback does not reach a destroyed handler.
  NimboAdsManager::ShowRewardedAd([self = Ref<Gameplay_Script_Handler>(this)] {
    if (self) self->RewardedVideoComplete();
  });
}

void Gameplay_Script_Handler::RewardedVideoShow() {
  PlayClickSound();
  give30ammos = true;
  givedoublereward = false;
  NimboAdsManager::ShowRewardedAd([self = Ref<Gameplay_Script_Handler>(this)] {
    if (self) self->RewardedVideoComplete();
  });
}

// Pays what the last video button asked for and then clears both flags, so another completion
// without a new request pays nothing.
void Gameplay_Script_Handler::RewardedVideoComplete() {
  if (givedoublereward) {
    StartCoroutine(coinAnimRoutine());
    const int doubled = Doubled(LevelReward());
    // The balance is read again from the profile rather than taken from xp, so coins spent or
    // earned since the dialog opened are kept.
    xp = SaturatingAdd(engine().profile().GetInt(MyGameConstants::XP, 0), doubled);
    Xpnew = doubled;
    SetText(Xptext, std::string(" ").append(std::to_string(xp)));
    SetText(XpNewText, std::string(" ").append(std::to_string(Xpnew)));
    engine().profile().SetInt(MyGameConstants::XP, xp);
    if (DoubleRewardHighLighter) DoubleRewardHighLighter->SetEnabled(true);
  } else if (give30ammos) {
    // The world runs again at the speed the mission's state asks for (a pause stays a pause).
    ApplyTimeScale();
    if (shooter::WeaponManager* weapons = currentWeapons())
      if (const int slot = AmmunitionSlot(*weapons)) weapons->AddAmmo(slot, kVideoRounds);
    if (SoundManager_Script::_instance) {
      SoundManager_Script::_instance->buttonClickSound();
      SoundManager_Script::_instance->gp_Sound_Resume();
    }
  }
  give30ammos = false;
  givedoublereward = false;
}

engine::Routine Gameplay_Script_Handler::coinAnimRoutine() {
  // Off and on again, so a second double reward flies its coins anew; timed in real time, because the end
  // dialog's world stands still by the time a video has been watched.
  SetShown(coinAnim, false);
  SetShown(coinAnim, true);
  co_await engine::WaitForSecondsRealtime(kCoinAnimationSeconds);
  SetShown(coinAnim, false);
}

void Gameplay_Script_Handler::TenAmoButton() {
  if (SoundManager_Script::_instance) {
    SoundManager_Script::_instance->buttonClickSound();
    SoundManager_Script::_instance->gp_Sound_Resume();
  }
  auto& profile = engine().profile();
  const int balance = profile.GetInt(MyGameConstants::XP, 0);
  std::string message = kNotEnoughCoins;
  // Strictly more than the price is needed: a balance of 100 is refused, and 101 buys and leaves
  // 1.
  if (balance > kCoinRoundsPrice) {
    // Unlike the video offer, this one loads only the weapon in hand and does not fall back to
    // another owned firearm.
    shooter::WeaponManager* weapons = currentWeapons();
    const shooter::Weapon* current = weapons ? weapons->current() : nullptr;
    if (!current || current->tuning.melee || current->tuning.slot == shooter::kGrenadeSlot) {
      // Coins are taken only for rounds that go somewhere.
      message = kNoWeaponToLoad;
    } else if (weapons->AddSpareAmmo(kCoinRounds) == 0) {
      message = kAmmunitionFull;
    } else {
      // Coins go only after AddSpareAmmo has reported a result other than 0, so a weapon that is
      // already full costs nothing.
      profile.SetInt(MyGameConstants::XP, balance - kCoinRoundsPrice);
      message = kBoughtRounds;
    }
  }
  showToast(message, kToastSeconds);
  // Reached on every outcome, bought or refused, so the world takes up the speed its state asks
  // for either way.
  ApplyTimeScale();
}

// ------------------------------------------------------------------------------------- rating, ads, next

void Gameplay_Script_Handler::rateUSButton() {
  PlayClickSound();
  LogAnalyticsEvent("User_Rated_from_Gameplay");
}

void Gameplay_Script_Handler::not_now_rate() {
  PlayClickSound();
  SetShown(rate_us_dialoug, false);
  SetShown(level_complete, true);
}

// Shows one interstitial and then does nothing more for as long as displayAdsOnce stays set.
void Gameplay_Script_Handler::showAds() {
  if (displayAdsOnce) return;
  displayAdsOnce = true;
  NimboAdsManager::ShowInterstitialAd();
}

// Returns 1 when the first character not yet owned is affordable, otherwise 0; it is a flag, not
// the character's number. The walk ends at the first price above xp, so a cheaper character
// further on is not considered. With prices of 500 and 1000 for the first two and only the first
// owned, an xp of 1200 gives 1 and an xp of 800 gives 0.
int Gameplay_Script_Handler::CharacterOffer() const {
  static constexpr std::string_view kNormal[] = {MyGameConstants::robot1, MyGameConstants::robot2,
                                                 MyGameConstants::robot3, MyGameConstants::robot4,
                                                 MyGameConstants::robot5};
  static constexpr std::string_view kHalloween[] = {
      MyGameConstants::robot1halloween, MyGameConstants::robot2halloween, MyGameConstants::robot3halloween,
      MyGameConstants::robot4halloween, MyGameConstants::robot5halloween};
  for (std::size_t character = 1; character <= 5; ++character) {
    // Prices are indexed from 1 like the characters, while the key tables start at 0, hence the
    // character - 1 below. A price list that is too short ends the search without an offer.
    if (character >= characterOfferPrices.size()) return 0;
    if (xp < characterOfferPrices[character]) return 0;
    const std::string_view owned = HalloweenMode ? kHalloween[character - 1] : kNormal[character - 1];
    if (engine().profile().GetInt(owned, 0) == 0) return 1;
  }
  return 0;
}

void Gameplay_Script_Handler::next_button_pressed() {
  // Undoes the end dialog's freeze before another scene is loaded, and puts the physics step back
  // to its default along with it.
  engine().time().timeScale = 1;
  engine().time().fixedDeltaTime = engine::Time::kDefaultFixedDeltaTime;
  if (SoundManager_Script::_instance) {
    SoundManager_Script::_instance->buttonClickSound();
    SoundManager_Script::_instance->Stop_levelFail_Or_CompleteSound();
  }
  auto& profile = engine().profile();
  const auto offerKey =
      HalloweenMode ? MyGameConstants::characterSelectionHalloween : MyGameConstants::characterSelection;
  // Written even when it is 0, so a 1 left from an earlier mission does not send the player back
  // to the menu again.
  profile.SetInt(offerKey, CharacterOffer());
  profile.SetString(ProfileLiterals::Coming_From_GP, "Yes");
  // Levels count from 0 here: with 10 entries in totalLevels, level 8 moves on to 9, while 9 + 1
  // is not below 10, so level 9 is stored again and the menu opens.
  const bool hasNext = static_cast<std::size_t>(selectedLevel_Prefs) + 1 < totalLevels.size();
  profile.SetInt(
      HalloweenMode ? MyGameConstants::currentLevelPrefHalloween : MyGameConstants::currentLevelPref,
      hasNext ? selectedLevel_Prefs + 1 : selectedLevel_Prefs);
  // Does nothing if the end dialog has already settled the stock; it matters when no weapon
  // manager was available then.
  SaveGrenadeStock();
  // Only this campaign's offer counts (a flag the other campaign left behind does not send the player back).
  if (profile.GetInt(offerKey, 0) == 1 || !hasNext)
    engine().LoadScene("MainMenu");
  else
    engine().LoadScene(HalloweenMode ? "GamePlay Halloween" : "GamePlay");
}
