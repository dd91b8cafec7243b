#pragma once

#include <vector>

#include "level/game_event.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace engine {
class AudioSource;
}
namespace joystick {
class TouchJoystick;
}
namespace ui {
class Animator;
class Slider;
}  // namespace ui

// The input a landing's flight model reads each physics step, as a key code.
enum class PressedKeyCode {
  SpeedUpPressed = 0,
  SpeedDownPressed = 1,
  ForwardPressed = 2,
  BackPressed = 3,
  LeftPressed = 4,
  RightPressed = 5,
  TurnLeftPressed = 6,
  TurnRightPressed = 7,
};

// The steering controls of the landing: the on-screen buttons (and the keys standing in for them) set the
// input flags through the handlers below, the steering stick sets the direction flags every frame, and each
// physics step the panel raises KeyPressed for the flight model. Left and right steering play the
// paratrooper's 3-second lean on its animator.
class ControlPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> MusicSound;
  engine::Key SpeedUp = engine::Key::Space;
  engine::Key SpeedDown = engine::Key::C;
  engine::Key Forward = engine::Key::W;
  engine::Key Back = engine::Key::S;
  engine::Key Left = engine::Key::A;
  engine::Key Right = engine::Key::D;
  engine::Key TurnLeft = engine::Key::Q;
  engine::Key TurnRight = engine::Key::E;
  engine::Key MusicOffOn = engine::Key::M;
  // The eight steering keys above, in that order, gathered when the panel wakes.
  std::vector<engine::Key> keyCodes;
  // Raised every physics step with at most one code: the first input flag set, in the order of the flags.
  GameEvent<const std::vector<PressedKeyCode>&> KeyPressed;
  bool IsSpeedup = false;
  bool IsSpeedDown = false;
  bool IsForward = false;
  bool IsBack = false;
  bool IsLeft = false;
  bool IsRight = false;
  bool IsTurnLeft = false;
  bool IsTurnRight = false;
  // The steering stick: its deflection steers the body.
  engine::Ref<joystick::TouchJoystick> joystickValue;
  // The lift stick, lit (its held flag) while a direction is pressed.
  engine::Ref<joystick::TouchJoystick> LiftInput_Joystick;
  engine::Ref<ui::Slider> LiftUPDown_Silder;
  bool IsSliderPressed = false;
  float SilderValue = 0;
  // The paratrooper model, whose animator holds the flags "isLeft", "isRight" and "isIdle".
  engine::Ref<engine::GameObject> ParaTrooper;
  engine::Ref<ui::Animator> anim;

  static constexpr double kSteeringAnimationSeconds = 3.0;
  // Stick deflections past which it counts as a direction.
  static constexpr float kBackDeflection = -0.8f;
  static constexpr float kForwardDeflection = 0.6f;
  static constexpr float kSideDeflection = 0.4f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void SpeedUpPressed();
  void SpeedUpReleaseed();
  void SpeedDownPressed();
  void SpeedDownReleased();
  void ForwardButtonPressed();
  void ForwardButtonReleased();
  void BackButtonPressed();
  void BackButtonReleased();
  void LeftButtonPressed();
  void LefBtuttonReleased();
  void RightButtonPressed();
  void RightButtonReleased();
  void TrunedLeftButtonPressed();
  void TrunedLeftButtonReleased();
  void TrunedRightButtonPressed();
  void TrunedRightButtonReleased();
  void IsSliderDown();
  void IsSliderIp();

  engine::Routine LeftAnim();
  engine::Routine RightAnim();

  // The key codes of this physics step: empty, or the first input flag set.
  std::vector<PressedKeyCode> PressedCodes() const;

 private:
  void SteerLeft();
  void SteerRight();
  void LightLiftStick();
  engine::Routine Lean(const char* flag);

  // Direction buttons (or keys) held down: the stick's poll keeps their direction while they are held.
  bool forward_held_ = false;
  bool back_held_ = false;
  bool left_held_ = false;
  bool right_held_ = false;
  // One lean routine per side: steering again restarts it.
  engine::RoutineHandle left_lean_;
  engine::RoutineHandle right_lean_;
};
