#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mission/mission_clock.h"
#include "mission/mission_level.h"
#include "mission/mission_results.h"
#include "mission/mission_state.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/shooter/player_hooks.h"
#include "platform/ui/shown.h"
#include "platform/ui/widgets.h"

// The mission controller of a mission scene: it switches the chosen level on, runs the loading screen and
// the briefing, owns the play controls and the time scale, pauses, resumes, restarts and leaves, turns the
// level's end signals into the complete or fail dialog, pays the reward and hands over to the next level.
// Every field is filled in by the mission scene; a missing reference is skipped.
//
// The mission's state is explicit (MissionState): the play controls and the player's input are live only
// while Playing, the first end signal decides the outcome for good, and the time scale always follows the
// state (see TimeScaleOfState).
class Gameplay_Script_Handler : public engine::Behaviour, public shooter::PlayerHooks {
 public:
  template <class T>
  using Ref = engine::Ref<T>;
  using ObjectRef = engine::Ref<engine::GameObject>;

  // The controller of the mission scene that woke last.
  static Ref<Gameplay_Script_Handler> gsh;

  // --- the campaign and the level
  bool HalloweenMode = false;
  int selectedLevel_Prefs = 1;
  int unlockedLevel_Prefs = 1;
  bool showingPrimaryObjectives = false;

  // --- end and reward state
  bool level_complete_or_fail_event = false;  // the end guard: the first dialog to open is final
  bool level_complete_test = false;           // set: the next frame opens the complete dialog
  bool level_fail_test = false;               // set: the next frame opens the fail dialog
  bool displayAdsOnce = false;
  bool give30ammos = false;
  bool givedoublereward = false;
  int xp = 0;     // the balance as the complete dialog shows it
  int Xpnew = 0;  // the coins just earned
  int LevelCompletevalue = 0;
  int EnergyLevelBar = 0;

  // --- counters the level content keeps here
  int Level1CollectionProps = 0;
  int Level2CollectionProps = 0;
  int tutorialTargetCount = 0;

  // --- scene references
  std::vector<ObjectRef> totalLevels;  // level roots by level number; entry 0 is never switched on
  ObjectRef loadingScreenObject;
  ObjectRef objective_dailoug;
  Ref<ui::Text> objectives, objectivesPart2;
  Ref<ui::Image> imageobj2;
  std::vector<std::string> objectiveTexts, objectiveTextsPart2;  // by level number - 1
  std::vector<ui::Sprite> ImagePart2;
  ObjectRef pause_dailoug;
  Ref<ui::Text> PauseTextBox, PauseTextPart2;
  Ref<ui::Image> ImageObjPause;
  Ref<ui::Text> pause_level_number;
  ObjectRef gp_1, gp_2, gp_3;
  ObjectRef tutorial, tutorialCanvas, church;
  ObjectRef GetAmmosButton1, GetAmmosButton2;
  Ref<ui::Image> GPEnergyBar;
  ObjectRef MiniMap;
  ObjectRef KillCounter, PickupCounter;
  Ref<ui::Image> TargetsKilled;
  Ref<ui::Text> txt;
  ObjectRef FpsPlayer, FpsCam;
  ObjectRef GoToHomeDialogue;
  ObjectRef LevelTaskDialogue, TutorialTaskDialogue, CrossHair, trackpad;
  // The movement stick of the touch controls (its object holds a joystick::TouchJoystick).
  ObjectRef joystick;
  Ref<ui::Text> tutorialCountText;
  Ref<ui::Image> fillerImageTutorial;
  ObjectRef revivePanel;
  ObjectRef level_complete, level_fail, rate_us_dialoug;
  std::vector<std::string> FailTexts;
  Ref<ui::Text> FailTextBox, Xptext, XpNewText;
  ObjectRef coinAnim;
  Ref<ui::Animator> DoubleRewardHighLighter;
  Ref<ui::Image> LevelCompleteEnergyBar, LevelFailEnergyBar;
  // The complete dialog's results: kills, time, accuracy, headshots, the level's best time and the mark
  // shown when this completion set it.
  Ref<ui::Text> resultKillsText, resultTimeText, resultAccuracyText, resultHeadshotsText, bestTimeText;
  ObjectRef newBestMark;

  // The coins at which "Next" offers character 1 .. 5 (index 0, the free character, is not read): the
  // character screens' price table.
  std::vector<int> characterOfferPrices;
  // The reward per level for a mission reached without the main menu ever having woken in this run.
  std::vector<int> LevelCompleteRewardFallback;

  // --- engine notifications
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // --- the kit's hooks
  void OnPlayerDied() override { PlayerDied(); }
  // The revive offer: a hit that leaves the player alive with at most kReviveOfferHitPoints opens the
  // revive panel, once per mission, and only in play before any outcome.
  bool OnPlayerDamaged(float damage, float hpBefore, float hpAfter) override;
  float StartHeading() override { return GetYRotation(); }

  // --- start, briefing and play controls
  void loadNextLevel(int levelNumber);
  void showPrimaryObjectives();
  void showSecondaryObjectives(int temp);
  void Ok_dailoug_pressed();
  void hide_all_game_play_buttons();
  void show_all_game_play_buttons();

  // --- what the level content reports
  void UpdateTotalKills(int TotalNoEnemies, int RemainingNoEnemies);
  void HandleCounter(int i);
  void TotalCountCheck();
  void AllEnemiesKilled();
  void PlayerDied();
  void MissionFailed();

  // --- pause, resume, restart, home
  void pause_game_play();
  void resume_game_play();
  void restart_game_play();
  void home();
  void homeTogetEnergy();

  // --- small services to the level content
  void showToast(const std::string& text, int duration);
  void AimToDrum();
  void enableBomb();
  float GetYRotation() const;

  // --- the end dialogs and rewards (gameplay_end.cpp)
  void level_complete_dailoug();
  void level_fail_dailoug();
  void EnergyLevelSetter();
  void XpCalculate();
  void DoubleCoinRewardedVideoShow();
  void RewardedVideoShow();
  void RewardedVideoComplete();
  void TenAmoButton();
  void rateUSButton();
  void not_now_rate();
  void showAds();
  void next_button_pressed();

  // --- timed routines
  engine::Routine loadScreenDisplay();
  engine::Routine disable_game_play_buttons_on_start(float disable_time);
  engine::Routine LevelOver(bool isComplete);
  engine::Routine delayedTimeScaler_Pause();
  engine::Routine showToastCOR(std::string text, int duration);
  engine::Routine fadeInAndOut(Ref<ui::Text> targetText, bool fadeIn, float duration);
  engine::Routine setAim();
  engine::Routine delayedTimeScaler_CompleteFail();
  engine::Routine XpCalculateAnim();
  engine::Routine coinAnimRoutine();

  // --- the revive offer and bullet time, whose time scales the controller applies
  static constexpr float kReviveOfferHitPoints = 25.0f;
  static constexpr double kReviveTimeScale = 1e-5;
  bool reviveArmed() const { return revive_armed_; }
  bool reviveOffered() const { return revive_offered_; }
  // The revive panel has closed (a revive or a skip): the state's own time scale and controls come back.
  void EndReviveOffer();
  // Sets the time scale the state asks for again (the revive panel holds its freeze every frame).
  void ReassertTimeScale() { ApplyTimeScale(); }
  // The player's bullet time: a scale in (0, 1) slows the world while Playing; anything else ends it.
  void SetBulletTime(double scale);

  // --- the mission state
  MissionState state() const { return state_; }
  MissionOutcome outcome() const { return outcome_; }
  // An end signal has come: the timer stops, no revive is offered, later signals change nothing.
  bool outcomeDecided() const { return outcome_ != MissionOutcome::None; }
  // The time scale the current state asks for: 1e-5 while the revive panel shows (also over a pause),
  // 1e-7 once a pause or an end dialog has lasted, the bullet time's scale in play, else 1.
  double TimeScaleOfState() const;
  // The level model of the level being played, or nullptr; its player and the player's weapons, or nullptr.
  MissionLevel* currentLevel() const;
  shooter::FirstPersonPlayer* currentPlayer() const;
  shooter::WeaponManager* currentWeapons() const;
  // The results of a completed mission (empty before), whether its time is the level's new best, and the
  // level's best time after it.
  const MissionResults& missionResults() const { return results_; }
  bool newBestTime() const { return new_best_time_; }
  std::optional<double> bestTime() const { return best_time_; }
  // The time scale near zero the mission uses instead of 0 (a paused or ended world).
  static constexpr double kFrozenTimeScale = 1e-7;

 private:
  void EnterState(MissionState state);
  void MoveOn(MissionState state);
  void ApplyTimeScale();
  bool DecideOutcome(MissionOutcome outcome);
  void initializeObjective_Text();
  void initializeObjective_Text(int temp);
  void SetEnemyControllersEnabled(bool enabled);
  void SetPlayerInputEnabled(bool enabled);
  void SwitchLevelOff();
  void SaveGrenadeStock();
  void LeaveFor(std::string_view scene);
  int LevelReward() const;
  const std::string& LevelEntry(const std::vector<std::string>& texts) const;
  int CharacterOffer() const;
  void ShowMissionResults();

  MissionState state_ = MissionState::Loading;
  MissionState resume_state_ = MissionState::Loading;  // the state a pause interrupted
  MissionOutcome outcome_ = MissionOutcome::None;
  bool pause_scale_dropped_ = false;
  int pause_serial_ = 0;  // which pause a freeze routine belongs to
  bool primary_ok_done_ = false;
  bool end_scale_dropped_ = false;
  // The enemy controllers the pause disabled, enabled again on resume (and no other).
  std::vector<engine::Ref<engine::Behaviour>> paused_enemies_;
  engine::RoutineHandle toast_;
  ui::Color toast_color_ = ui::kWhite;
  bool toast_running_ = false;
  // Store grenades carried into the mission, and the level's own, so that what is left is written back.
  int stock_grenades_ = 0;
  int level_grenades_ = 0;
  int carried_grenades_ = 0;
  bool grenades_granted_ = false;
  bool grenades_saved_ = false;
  bool revive_armed_ = false;
  bool revive_offered_ = false;
  double bullet_time_scale_ = 0.0;  // 0: no bullet time
  MissionClock clock_;
  MissionResults results_;
  bool new_best_time_ = false;
  std::optional<double> best_time_;
};
