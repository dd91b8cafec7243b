/*
 * Runs one mission from loading to the end signal and drives the level, dialogs, play controls,
 * player input and time scale. Awake picks the level and starts the loading routine, which leads
 * to a cutscene or the briefing, and the briefing's OK starts play. Reports of kills, pickups and
 * death all pass through DecideOutcome, which lets only the first one start LevelOver. State
 * changes go through MoveOn or EnterState, so clock, input and time scale are updated together.
 * Timed routines outlive the state that started them and so check it again after waiting.
 */
#include "mission/gameplay_script_handler.h"
#include "mission/mission_displays.h"

#include <algorithm>
#include <string>

#include "ads/fb_analytics.h"
#include "ads/nimbo_ads_manager.h"
#include "frontend/menus_script_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/shooter/enemy_controller.h"
#include "platform/shooter/enemy_health.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/heading.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/weapon_manager.h"
#include "platform/store/profile_store.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "profile/my_game_constants.h"
#include "profile/saturating_add.h"
#include "profile/sound_manager_script.h"

namespace {

using mission_displays::EnergyFill;
using mission_displays::SetListening;

constexpr double kLoadingSeconds = 2.0;
constexpr double kEndDialogDelaySeconds = 2.0;
constexpr double kPauseFreezeDelaySeconds = 1.2;
constexpr float kControlsHiddenAfterOkSeconds = 0.5f;
constexpr float kToastFadeSeconds = 0.5f;
constexpr int kPropsToCollect = 8;

using ui::SetShown;
using ui::SetText;

// The sprite has to be assigned before SetNativeSize, because the new size is taken from the
// sprite then in place.
void SetPicture(const engine::Ref<ui::Image>& image, const ui::Sprite& sprite) {
  if (!image) return;
  image->sprite = sprite;
  image->SetNativeSize();
}

void SetTextShown(const engine::Ref<ui::Text>& text, bool shown) {
  if (text) text->SetEnabled(shown);
}

}  // namespace

engine::Ref<Gameplay_Script_Handler> Gameplay_Script_Handler::gsh;

// ------------------------------------------------------------------------------------------------- start

void Gameplay_Script_Handler::Awake() {
  gsh = this;
  if (SoundManager_Script::_instance) {
    SoundManager_Script::_instance->playMusic_Sound(SoundManager_Script::_instance->gpSound);
    SetListening(true);
  }
  NimboAdsManager::HideLargeBanner();

  auto& profile = engine().profile();
  // Each campaign keeps its own level number in the profile, and a profile without one starts at
  // level 1.
  selectedLevel_Prefs = profile.GetInt(
      HalloweenMode ? MyGameConstants::currentLevelPrefHalloween : MyGameConstants::currentLevelPref, 1);
  if (selectedLevel_Prefs < 1 || static_cast<std::size_t>(selectedLevel_Prefs) >= totalLevels.size()) {
    // A level the scene does not have (a damaged or hand-edited profile) plays the first level instead.
    engine().log().Write("Gameplay_Script_Handler: there is no level " + std::to_string(selectedLevel_Prefs) +
                         "; playing level 1");
    selectedLevel_Prefs = 1;
  }
  LogAnalyticsEvent("Level_Started" + std::to_string(selectedLevel_Prefs));
  engine().log().Write("Hide Banner and Log Screen Event Call Sent");
  NimboAdsManager::HideBannerAd();
  unlockedLevel_Prefs = profile.GetInt(
      HalloweenMode ? MyGameConstants::unlockedLevelPrefHalloween : MyGameConstants::unlockedLevelPref, 1);

  // The level number must be settled before this call, since EnterState looks up the current level
  // to reach the player's input. It also writes a time scale of 1, as no pause, revive offer or
  // bullet time exists yet.
  EnterState(MissionState::Loading);
  // The play controls come with play, after the briefing.
  hide_all_game_play_buttons();
  loadNextLevel(selectedLevel_Prefs);
  SetPlayerInputEnabled(false);
  StartCoroutine(loadScreenDisplay());
}

void Gameplay_Script_Handler::OnEnable() {
  NimboAdsManager::HideLargeBanner();
}

void Gameplay_Script_Handler::OnDestroy() {
  NimboAdsManager::HideLargeBanner();
}

void Gameplay_Script_Handler::OnApplicationQuit() {
  // Quitting does not pass through LeaveFor, so the grenade stock is saved here as well.
  SaveGrenadeStock();
}

void Gameplay_Script_Handler::Start() {
  NimboAdsManager::HideLargeBanner();
  // The player starts with the mission: one revive offer for this mission.
  revive_armed_ = true;
  if (selectedLevel_Prefs == 1) {
    SetShown(tutorialCanvas, true);
    SetShown(church, false);
  }
  // Levels 1 to 4 use the first ammo button, level 5 and up the second.
  SetShown(selectedLevel_Prefs > 4 ? GetAmmosButton2 : GetAmmosButton1, true);
  if (GPEnergyBar)
    GPEnergyBar->fillAmount = EnergyFill(engine().profile().GetInt(MyGameConstants::EnergyBars, 0));

  // The grenades bought in the store go into the mission on top of the level's own.
  if (shooter::WeaponManager* carried = currentWeapons()) {
    shooter::WeaponManager& weapons = *carried;
    // The level's own count is read before SetGrenades overwrites it. With 2 from the level and 3
    // from the store, 5 are asked for; a negative stored count is taken as 0, so it cannot eat
    // into the level's own. The carried count is read back from the weapons instead of reusing the
    // sum, so it records what they really hold.
    level_grenades_ = weapons.grenades();
    stock_grenades_ = std::max(0, engine().profile().GetInt(MyGameConstants::gernadesQuantity, 0));
    weapons.SetGrenades(SaturatingAdd(level_grenades_, stock_grenades_));
    carried_grenades_ = weapons.grenades();
    // Stays false when the level has no weapons, which marks that no store grenades were handed
    // out.
    grenades_granted_ = true;
  }
}

// The level number is the index itself, so level 3 needs at least four entries. This differs from
// the text and picture lists, where level 3 is entry 2. A number outside the list changes nothing.
void Gameplay_Script_Handler::loadNextLevel(int levelNumber) {
  if (levelNumber < 0 || static_cast<std::size_t>(levelNumber) >= totalLevels.size()) return;
  SetShown(totalLevels[static_cast<std::size_t>(levelNumber)], true);
}

// Looked up anew on each call and not cached, so it follows selectedLevel_Prefs. The result is
// null for a number outside the list, an empty entry or a root without a MissionLevel, and callers
// have to check for that.
MissionLevel* Gameplay_Script_Handler::currentLevel() const {
  if (selectedLevel_Prefs < 0 || static_cast<std::size_t>(selectedLevel_Prefs) >= totalLevels.size())
    return nullptr;
  const ObjectRef& root = totalLevels[static_cast<std::size_t>(selectedLevel_Prefs)];
  return root ? root->GetComponent<MissionLevel>() : nullptr;
}

shooter::FirstPersonPlayer* Gameplay_Script_Handler::currentPlayer() const {
  MissionLevel* level = currentLevel();
  return level ? level->levelPlayer() : nullptr;
}

shooter::WeaponManager* Gameplay_Script_Handler::currentWeapons() const {
  MissionLevel* level = currentLevel();
  return level ? level->levelWeapons() : nullptr;
}

engine::Routine Gameplay_Script_Handler::loadScreenDisplay() {
  SetShown(loadingScreenObject, true);
  co_await engine::WaitForSeconds(kLoadingSeconds);
  SetShown(loadingScreenObject, false);
  MissionLevel* level = currentLevel();
  // MoveOn is used because the player may have paused during the wait. On the cutscene path the
  // briefing is not opened here; this routine ends once the cutscene has started.
  if (level && level->opensWithCutscene()) {
    MoveOn(MissionState::Cutscene);
    level->StartCutscene();
  } else {
    showPrimaryObjectives();
  }
}

// ----------------------------------------------------------------------------------------------- briefing

const std::string& Gameplay_Script_Handler::LevelEntry(const std::vector<std::string>& texts) const {
  // The function returns a reference, so the fallback must outlive the call; a local string would
  // leave the caller with a dangling reference.
  static const std::string kEmpty;
  const int index = selectedLevel_Prefs - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= texts.size()) return kEmpty;
  return texts[static_cast<std::size_t>(index)];
}

void Gameplay_Script_Handler::initializeObjective_Text() {
  SetText(objectives, LevelEntry(objectiveTexts));
  SetText(objectivesPart2, LevelEntry(objectiveTextsPart2));
  const int index = selectedLevel_Prefs - 1;
  if (index >= 0 && static_cast<std::size_t>(index) < ImagePart2.size())
    SetPicture(imageobj2, ImagePart2[static_cast<std::size_t>(index)]);
  SetShown(objective_dailoug, true);
  // Ok_dailoug_pressed reads this to decide whether to mark the primary briefing as done and to
  // bring the controls in after a delay.
  showingPrimaryObjectives = true;
  if (selectedLevel_Prefs == 1) {
    // The first level's briefing is its first text alone.
    if (imageobj2) imageobj2->SetEnabled(false);
    SetTextShown(objectivesPart2, false);
  }
  NimboAdsManager::ShowRectBanner();
}

// Here temp is a direct index from 0, not a level number, so 0 gives the first text. Only the
// first text box is rewritten; the second text and the picture stay as they were. An index outside
// the list shows an empty text.
void Gameplay_Script_Handler::initializeObjective_Text(int temp) {
  const std::string text = temp >= 0 && static_cast<std::size_t>(temp) < objectiveTexts.size()
                               ? objectiveTexts[temp]
                               : std::string();
  SetText(objectives, text);
  SetShown(objective_dailoug, true);
}

void Gameplay_Script_Handler::showPrimaryObjectives() {
  initializeObjective_Text();
  MoveOn(MissionState::Briefing);
}

void Gameplay_Script_Handler::showSecondaryObjectives(int temp) {
  initializeObjective_Text(temp);
  // After an outcome the dialog still opens, but the state is left alone, so a late text cannot
  // pull an ending mission back into the briefing.
  if (!outcomeDecided()) MoveOn(MissionState::Briefing);
}

void Gameplay_Script_Handler::Ok_dailoug_pressed() {
  PlayClickSound();
  SetShown(objective_dailoug, false);
  NimboAdsManager::HideLargeBanner();
  SetShown(MiniMap, true);
  MissionLevel* level = currentLevel();
  if (level) SetShown(level->enemiesObject(), true);
  // The bone waits for the last kill; only the primary briefing's OK hides it (a later OK, after the bone
  // has appeared, must not take it away again).
  if (HalloweenMode && level && !primary_ok_done_) SetShown(level->pickupAfterKill(), false);
  // Must follow the check above: set earlier, it would stop even the first OK from hiding the
  // pickup.
  if (showingPrimaryObjectives) primary_ok_done_ = true;
  // The state has to be Playing before the delayed routine below finishes, or
  // show_all_game_play_buttons would show nothing.
  if (!outcomeDecided()) MoveOn(MissionState::Playing);
  if (showingPrimaryObjectives)
    StartCoroutine(disable_game_play_buttons_on_start(kControlsHiddenAfterOkSeconds));
}

// If a pause falls inside the wait, the final call shows nothing, and resume_game_play brings the
// controls back instead.
engine::Routine Gameplay_Script_Handler::disable_game_play_buttons_on_start(float disable_time) {
  hide_all_game_play_buttons();
  co_await engine::WaitForSeconds(disable_time);
  show_all_game_play_buttons();
}

void Gameplay_Script_Handler::hide_all_game_play_buttons() {
  SetShown(gp_1, false);
  SetShown(gp_2, false);
  SetShown(gp_3, false);
}

void Gameplay_Script_Handler::show_all_game_play_buttons() {
  // Only a mission in play shows its controls: a routine that comes late (after a pause or an end signal)
  // shows nothing.
  if (state_ != MissionState::Playing) return;
  SetShown(gp_1, true);
  SetShown(gp_2, true);
  MissionLevel* level = currentLevel();
  const ObjectRef enemies = level ? level->enemiesObject() : ObjectRef();
  // This group follows the enemies: it is hidden as long as the level's enemies object is missing
  // or inactive.
  SetShown(gp_3, enemies && enemies->activeInHierarchy());
  if (selectedLevel_Prefs == 1) SetShown(tutorial, true);
}

// ---------------------------------------------------------------------------------- what the level reports

void Gameplay_Script_Handler::UpdateTotalKills(int TotalNoEnemies, int RemainingNoEnemies) {
  engine().log().Write("TotalEn" + std::to_string(TotalNoEnemies) + "Remaining" +
                       std::to_string(RemainingNoEnemies));
  // The bar shows the share already killed: 10 enemies with 4 remaining gives 6 / 10 = 0.6. The
  // clamp keeps it in range if more remain than the total. A total of 0 would divide by zero, so
  // that case hides the bar's parent object instead.
  if (TotalNoEnemies != 0) {
    engine().log().Write("inelseTotalEn" + std::to_string(TotalNoEnemies) + "inremainRemaining" +
                         std::to_string(RemainingNoEnemies));
    if (TargetsKilled) {
      const float killed = static_cast<float>(TotalNoEnemies) - static_cast<float>(RemainingNoEnemies);
      TargetsKilled->fillAmount = std::clamp(killed / static_cast<float>(TotalNoEnemies), 0.0f, 1.0f);
    }
  } else if (TargetsKilled) {
    if (engine::GameObject* bar = TargetsKilled->gameObject().parent()) bar->SetActive(false);
  }
}

// 0 shows the kill counter and 1 the pickup counter; any other value hides both.
void Gameplay_Script_Handler::HandleCounter(int i) {
  SetShown(KillCounter, i == 0);
  SetShown(PickupCounter, i == 1);
}

void Gameplay_Script_Handler::TotalCountCheck() {
  // The count is tested first, so DecideOutcome is not touched below 8. A further call at 8 or 9
  // finds the outcome decided and starts no second LevelOver.
  if (Level2CollectionProps >= kPropsToCollect && DecideOutcome(MissionOutcome::Complete))
    StartCoroutine(LevelOver(true));
}

void Gameplay_Script_Handler::AllEnemiesKilled() {
  if (DecideOutcome(MissionOutcome::Complete)) StartCoroutine(LevelOver(true));
}

void Gameplay_Script_Handler::PlayerDied() {
  if (DecideOutcome(MissionOutcome::Failed)) StartCoroutine(LevelOver(false));
}

void Gameplay_Script_Handler::MissionFailed() {
  if (DecideOutcome(MissionOutcome::Failed)) StartCoroutine(LevelOver(false));
}

// The outcome is already fixed when this starts, so nothing that happens during the two-second
// wait can change which dialog opens.
engine::Routine Gameplay_Script_Handler::LevelOver(bool isComplete) {
  hide_all_game_play_buttons();
  co_await engine::WaitForSeconds(kEndDialogDelaySeconds);
  if (isComplete)
    level_complete_dailoug();
  else
    level_fail_dailoug();
}

// ------------------------------------------------------------------------------------------- mission state

bool Gameplay_Script_Handler::DecideOutcome(MissionOutcome outcome) {
  // The first signal wins. If the last enemy falls and the player dies a second later, the mission
  // stays complete, and the false result keeps PlayerDied from starting a second end sequence.
  if (outcome_ != MissionOutcome::None) return false;
  outcome_ = outcome;
  clock_.Stop(engine().time().time);
  MoveOn(MissionState::Ending);
  return true;
}

void Gameplay_Script_Handler::EnterState(MissionState state) {
  // Has to come first, because ApplyTimeScale at the end works out the scale from state_.
  state_ = state;
  // The mission's time runs from the first moment of play and stands still under the pause dialog.
  const double now = engine().time().time;
  // Until play has begun, loading, cutscene and briefing match neither branch, so they do not
  // start the clock. A briefing opened later, in the middle of the mission, does count.
  if (state == MissionState::Paused)
    clock_.Hold(now);
  else if (state == MissionState::Playing || clock_.started())
    clock_.Run(now);
  // An open revive offer keeps the input off even when a pause on top of it is resumed into
  // Playing.
  SetPlayerInputEnabled(state == MissionState::Playing && !revive_offered_);
  ApplyTimeScale();
}

void Gameplay_Script_Handler::MoveOn(MissionState state) {
  // A sequence that moves on behind the pause dialog (the loading screen ending within the pause's first
  // 1.2 s, an end signal) moves the state the resume returns to.
  if (state_ == MissionState::Paused)
    resume_state_ = state;
  else
    EnterState(state);
}

// The order of the tests is the order of precedence, with the revive offer above all else. A pause
// or end counts as frozen only once its flag is set, so a fresh pause still runs at 1.
double Gameplay_Script_Handler::TimeScaleOfState() const {
  // The revive panel's freeze holds over a pause opened on top of it and after its resume.
  if (revive_offered_) return kReviveTimeScale;
  if (state_ == MissionState::Paused && pause_scale_dropped_) return kFrozenTimeScale;
  if (state_ == MissionState::Ended && end_scale_dropped_) return kFrozenTimeScale;
  // The bullet time value survives a pause. With 0.3 set, the world runs at 1 when the pause
  // opens, at 1e-7 once frozen, and at 0.3 again after the resume.
  if (state_ == MissionState::Playing && bullet_time_scale_ > 0.0) return bullet_time_scale_;
  return 1.0;
}

// ------------------------------------------------------------------------------- revive and bullet time

bool Gameplay_Script_Handler::OnPlayerDamaged(float, float, float hpAfter) {
  // A hit that kills makes no offer: the death ends the mission.
  if (hpAfter <= 0.0f || hpAfter > kReviveOfferHitPoints || !revive_armed_) return false;
  // The limit is inclusive: a hit leaving 25 points makes the offer, one leaving 26 does not. The
  // offer is used up only after all the checks pass, so a hit outside play leaves it armed for a
  // later one.
  if (state_ != MissionState::Playing || outcomeDecided() || !revivePanel) return false;
  revive_armed_ = false;
  revive_offered_ = true;
  // The state stays Playing during the offer, so no EnterState call does this; input and time
  // scale have to be changed by hand, after the flag they depend on is set.
  SetPlayerInputEnabled(false);
  ApplyTimeScale();
  SetShown(revivePanel, true);
  return false;
}

// The flag is cleared before the time scale is applied, since it overrides all other scales. If
// the offer closes under a pause, the input stays off until the resume. Without an open offer the
// call does nothing.
void Gameplay_Script_Handler::EndReviveOffer() {
  if (!revive_offered_) return;
  revive_offered_ = false;
  SetPlayerInputEnabled(state_ == MissionState::Playing);
  ApplyTimeScale();
}

void Gameplay_Script_Handler::SetBulletTime(double scale) {
  // Stored as 0, meaning off, unless it lies strictly between 0 and 1. So 0.3 is kept, while 1, 0
  // and negative values end bullet time.
  bullet_time_scale_ = scale > 0.0 && scale < 1.0 ? scale : 0.0;
  ApplyTimeScale();
}

void Gameplay_Script_Handler::ApplyTimeScale() {
  engine().time().timeScale = TimeScaleOfState();
}

void Gameplay_Script_Handler::SetPlayerInputEnabled(bool enabled) {
  shooter::FirstPersonPlayer* player = currentPlayer();
  if (!player) return;
  if (auto* input = player->GetComponent<shooter::PlayerInput>()) input->SetEnabled(enabled);
}

// Disabling and enabling work as a pair through paused_enemies_. Only living enemies whose
// controller was running are noted, so the resume wakes neither the dead nor those that were
// already switched off.
void Gameplay_Script_Handler::SetEnemyControllersEnabled(bool enabled) {
  if (!enabled) {
    // Cleared before the early return, so a pause without active enemies cannot leave entries from
    // an earlier one for the resume to enable.
    paused_enemies_.clear();
    MissionLevel* level = currentLevel();
    const ObjectRef enemies = level ? level->enemiesObject() : ObjectRef();
    if (!enemies || !enemies->activeInHierarchy()) return;
    for (auto* controller : enemies->GetComponentsInChildren<shooter::EnemyController>()) {
      if (!controller->enabled()) continue;
      const auto* health = controller->GetComponent<shooter::EnemyHealth>();
      if (health && health->dead()) continue;
      controller->SetEnabled(false);
      paused_enemies_.emplace_back(controller);
    }
    return;
  }
  for (const auto& ref : paused_enemies_) {
    // The cast holds because only EnemyController pointers are put into this list. An entry can
    // have become null if its enemy went away during the pause.
    auto* controller = static_cast<shooter::EnemyController*>(ref.get());
    if (!controller) continue;
    // The mark is set before the controller is enabled, so it is in place when the controller runs
    // again.
    controller->MarkAsSpawned();
    controller->SetEnabled(true);
  }
  paused_enemies_.clear();
}

// ------------------------------------------------------------------------------- pause, resume and leave

void Gameplay_Script_Handler::pause_game_play() {
  // Once paused or over, the back key asks for no further interstitial.
  if (state_ == MissionState::Paused || state_ == MissionState::Ending || state_ == MissionState::Ended)
    return;
  if (SoundManager_Script::_instance) {
    SoundManager_Script::_instance->buttonClickSound();
    SoundManager_Script::_instance->gp_Sound_Stop();
  }
  hide_all_game_play_buttons();
  // Must be saved before EnterState(Paused) overwrites state_, or the resume would lead back into
  // the pause.
  resume_state_ = state_;
  pause_scale_dropped_ = false;
  // Raised before the routine starts, because the routine copies the number to know which pause it
  // belongs to.
  ++pause_serial_;
  EnterState(MissionState::Paused);
  StartCoroutine(delayedTimeScaler_Pause());
  SetText(PauseTextBox, LevelEntry(objectiveTexts));
  SetText(PauseTextPart2, LevelEntry(objectiveTextsPart2));
  const int index = selectedLevel_Prefs - 1;
  if (index >= 0 && static_cast<std::size_t>(index) < ImagePart2.size())
    SetPicture(ImageObjPause, ImagePart2[static_cast<std::size_t>(index)]);
  SetText(pause_level_number, "LEVEL " + std::to_string(selectedLevel_Prefs));
  SetShown(pause_dailoug, true);
  SetEnemyControllersEnabled(false);
  NimboAdsManager::ShowRectBanner();
}

engine::Routine Gameplay_Script_Handler::delayedTimeScaler_Pause() {
  // Take a pause at 0 s, a resume at 0.5 s and a new pause at 0.8 s. The first wait ends at 1.2 s
  // holding the old number and does nothing; the second freezes the world at 2.0 s. Without the
  // number, the second pause would freeze after only 0.4 s.
  const int serial = pause_serial_;
  NimboAdsManager::ShowInterstitialAd();
  co_await engine::WaitForSeconds(kPauseFreezeDelaySeconds);
  // Only the pause that started this wait freezes the world, and only while its dialog is still up.
  if (serial == pause_serial_ && state_ == MissionState::Paused && pause_dailoug &&
      pause_dailoug->activeSelf()) {
    pause_scale_dropped_ = true;
    ApplyTimeScale();
  }
}

void Gameplay_Script_Handler::resume_game_play() {
  if (state_ != MissionState::Paused) return;
  if (SoundManager_Script::_instance) {
    SoundManager_Script::_instance->buttonClickSound();
    SoundManager_Script::_instance->gp_Sound_Resume();
  }
  pause_scale_dropped_ = false;
  // Comes before the controls are shown, since show_all_game_play_buttons acts only in Playing. It
  // also restores the time scale, for which the freeze flag was cleared first. A resume into a
  // briefing or an ending therefore shows no controls.
  EnterState(resume_state_);
  show_all_game_play_buttons();
  NimboAdsManager::HideLargeBanner();
  SetShown(pause_dailoug, false);
  SetShown(GoToHomeDialogue, false);
  SetEnemyControllersEnabled(true);
}

void Gameplay_Script_Handler::restart_game_play() {
  // A restart needs as many energy bars as a launch. The bars are only compared here, not spent;
  // with too few, the go-home dialog opens and the mission stays as it is.
  if (engine().profile().GetInt(MyGameConstants::EnergyBars, 0) < Menus_Script_Handler::kLaunchEnergyBars) {
    SetShown(GoToHomeDialogue, true);
    return;
  }
  PlayClickSound();
  LeaveFor("");
}

void Gameplay_Script_Handler::home() {
  PlayClickSound();
  LeaveFor("MainMenu");
}

void Gameplay_Script_Handler::homeTogetEnergy() {
  PlayClickSound();
  // Written before the scene change, so the value is already in the profile when the main menu
  // loads.
  engine().profile().SetInt(MyGameConstants::EnergyGetter, 1);
  LeaveFor("MainMenu");
}

// The common way out for restart and home. The time scale must return to 1 because leaving usually
// happens from a frozen pause, and the next scene would otherwise begin at 1e-7.
void Gameplay_Script_Handler::LeaveFor(std::string_view scene) {
  SaveGrenadeStock();
  engine().time().timeScale = 1;
  if (scene.empty())
    engine().ReloadScene();
  else
    engine().LoadScene(scene);
}

void Gameplay_Script_Handler::LateUpdate() {
  if (engine().input().GetKeyDown(engine::Key::Escape)) {
    if (state_ == MissionState::Paused) {
      // Escape again goes back out of the pause: first out of the go-home dialog over it.
      if (GoToHomeDialogue && GoToHomeDialogue->activeSelf())
        SetShown(GoToHomeDialogue, false);
      else
        resume_game_play();
    } else {
      // Needs no state check here: pause_game_play itself ignores the key once the mission is
      // ending or over.
      pause_game_play();
    }
  }
  // The flag is cleared before the dialog opens, so one setting gives one call and not one per
  // frame.
  if (level_complete_test) {
    level_complete_test = false;
    level_complete_dailoug();
  }
  if (level_fail_test) {
    level_fail_test = false;
    level_fail_dailoug();
  }
}

// ---------------------------------------------------------------------------------------- small services

void Gameplay_Script_Handler::showToast(const std::string& text, int duration) {
  if (toast_running_) {
    // One toast at a time: the new one replaces the old, which gives its colour back first.
    StopCoroutine(toast_);
    if (txt) txt->color = toast_color_;
    toast_running_ = false;
  }
  toast_ = StartCoroutine(showToastCOR(text, duration));
}

// The text is taken by value because the routine goes on after the caller has returned, when a
// referenced string might be gone.
engine::Routine Gameplay_Script_Handler::showToastCOR(std::string text, int duration) {
  if (!txt) co_return;
  toast_running_ = true;
  // Saved before the first fade, which overwrites the colour with white. showToast needs it too
  // when it cuts a toast short.
  toast_color_ = txt->color;
  txt->text = text;
  txt->SetEnabled(true);
  co_await fadeInAndOut(txt, true, kToastFadeSeconds);
  // Counts only the time at full strength. With both half-second fades, a duration of 2 keeps the
  // toast up for about 3 seconds.
  for (double shown = 0; shown < duration;) {
    shown += engine().time().deltaTime;
    co_await engine::NextFrame();
  }
  co_await fadeInAndOut(txt, false, kToastFadeSeconds);
  // Checked again because the text object may have gone during the waits; the running flag is
  // cleared either way.
  if (txt) {
    txt->SetEnabled(false);
    txt->color = toast_color_;
  }
  toast_running_ = false;
}

engine::Routine Gameplay_Script_Handler::fadeInAndOut(Ref<ui::Text> targetText, bool fadeIn, float duration) {
  // Leaves the colour untouched and keeps the division below from meeting a zero duration.
  if (duration <= 0) co_return;
  const float from = fadeIn ? 0.0f : 1.0f;
  const float to = fadeIn ? 1.0f : 0.0f;
  for (double counter = 0; counter < duration;) {
    counter += engine().time().deltaTime;
    if (!targetText) co_return;
    // The cap makes the last step land exactly on the target, however long the frame was. Fading
    // out over 0.5 s, 0.125 s in gives t = 0.25 and an alpha of 0.75.
    const float t = std::min(static_cast<float>(counter) / duration, 1.0f);
    targetText->color = ui::Color{1.0f, 1.0f, 1.0f, from + (to - from) * t};
    co_await engine::NextFrame();
  }
}

void Gameplay_Script_Handler::AimToDrum() {
  StartCoroutine(setAim());
}

engine::Routine Gameplay_Script_Handler::setAim() {
  // The fixed sniper post: the player is taken up to the post and can turn and fire from it, not walk.
  constexpr glm::vec3 kPostFeet{-176.682f, 8.6182f, -50.7396f};
  constexpr float kPostHeading = 120.0f;
  constexpr float kAimHeading = 85.154f;
  constexpr float kAimPitch = -3.964f;
  constexpr double kStepSeconds = 0.3;
  if (!FpsPlayer) co_return;
  auto* input = FpsPlayer->GetComponent<shooter::PlayerInput>();
  auto* player = FpsPlayer->GetComponent<shooter::FirstPersonPlayer>();
  // Input is off while the view is being placed, so the player cannot turn away from the set
  // heading.
  if (input) input->SetEnabled(false);
  if (player) {
    player->Teleport(kPostFeet);
    player->SetLook(kPostHeading, 0);
    player->canWalk = false;
  }
  // Three steps of 0.3 s hold the first heading for 0.9 s before the view swings to the aim; one
  // more follows, so input returns after about 1.2 s.
  co_await engine::WaitForSeconds(kStepSeconds);
  co_await engine::WaitForSeconds(kStepSeconds);
  co_await engine::WaitForSeconds(kStepSeconds);
  // The component pointers are plain and do not notice their object being destroyed, so FpsPlayer
  // is tested again after each wait before they are used.
  if (FpsPlayer && player) player->SetLook(kAimHeading, kAimPitch);
  co_await engine::WaitForSeconds(kStepSeconds);
  // Hides children 1 to 9 of this group and leaves child 0 as it is.
  if (gp_3)
    for (int i = 1; i <= 9; ++i)
      if (engine::GameObject* child = gp_3->GetChild(i)) child->SetActive(false);
  // If the mission was paused or ended during the waits, input stays off here.
  if (FpsPlayer && input && state_ == MissionState::Playing) input->SetEnabled(true);
  co_await engine::NextFrame();
}

void Gameplay_Script_Handler::enableBomb() {
  // Works for level 4 alone, and the size test must come before entry 4 is read. In any other
  // level the call does nothing.
  if (selectedLevel_Prefs != 4 || totalLevels.size() <= 4 || !totalLevels[4]) return;
  if (auto* level = totalLevels[4]->GetComponent<MissionLevel>()) SetShown(level->pickupAfterKill(), true);
}

// Also answers the StartHeading hook. Without a level or a start object the heading is 0.
float Gameplay_Script_Handler::GetYRotation() const {
  MissionLevel* level = currentLevel();
  const ObjectRef start = level ? level->playerStart() : ObjectRef();
  return start ? shooter::HeadingOf(start->transform().forward()) : 0.0f;
}
