#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/shooter/damage.h"

// A pop-up target of the practice range (tagged "aiming_board"). A shot knocks it down for 1.5 seconds and
// counts a hit ("Targets n/3"); the third hit completes the range: the practice weapon goes, the task
// points to the base, and 3 seconds later the player stands at the level's second marker. A target that is
// down ignores shots, and once the range is complete no target counts again.
class HitableObjectHandler : public engine::Behaviour, public shooter::ShotReceiver {
 public:
  bool _isHitBoard = false;          // down
  bool _isTuorialCompleted = false;  // ignores shots
  // Holds the clips "down_anim" and "up_anim".
  engine::Ref<engine::GameObject> animation;
  // The part of the target that falls back when it is down (the board on its hinge at the foot).
  engine::Ref<engine::GameObject> board;

  void OnShot(const shooter::ShotHit& hit) override;
  void HitBoard();
  engine::Routine turnBack();
  engine::Routine tutorialComplete();

  void Update() override;

  static constexpr int kHitsToComplete = 3;
  static constexpr float kDownDegrees = -80.0f;

 private:
  void PlayClip(const char* clip);
  void ShowUp(bool up);
  float pitch_ = 0.0f;
  float goal_pitch_ = 0.0f;
};
