/*
 * Merges two sources of direction input, the stick polled in Update and the press and release
 * handlers, into the Is flags. FixedUpdate then turns those flags into at most one key code and
 * raises it. The handlers change a flag at once, so a physics step before the next Update already
 * sees it, while the held flags keep Update from clearing it. Steering sideways also starts a
 * timed lean on the animator.
 */
#include "level/control_panel.h"

#include <utility>

#include <glm/vec2.hpp>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/joystick/touch_joystick.h"
#include "platform/ui/widgets.h"

void ControlPanel::Awake() {
  keyCodes = {SpeedUp, SpeedDown, Forward, Back, Left, Right, TurnLeft, TurnRight};
}

void ControlPanel::Start() {
  if (ParaTrooper) anim = ParaTrooper->GetComponent<ui::Animator>();
}

void ControlPanel::Update() {
  const glm::vec2 stick = joystickValue ? joystickValue->Direction() : glm::vec2(0.0f);
  // The stick decides each direction every frame; a button held down keeps its own direction meanwhile.
  IsBack = stick.y < kBackDeflection || back_held_;
  // The comparison is strict, so a stick at exactly 0.6 does not count. A stick at (0.5, 0.7) sets
  // both IsForward and IsRight, since the axes are judged separately.
  IsForward = stick.y > kForwardDeflection || forward_held_;
  if (stick.x > kSideDeflection)
    SteerRight();
  else
    IsRight = right_held_;
  if (stick.x < -kSideDeflection)
    SteerLeft();
  else
    IsLeft = left_held_;
  LightLiftStick();
}

void ControlPanel::FixedUpdate() {
  const std::vector<PressedKeyCode> codes = PressedCodes();
  if (KeyPressed.hasListeners()) KeyPressed.Raise(codes);
  // Holding the key starts the music once: after the volume is set to 1 the last test fails on
  // later steps.
  if (MusicSound && engine().input().GetKey(MusicOffOn) && MusicSound->volume() != 1.0f) {
    MusicSound->SetVolume(1.0f);
    MusicSound->Play();
  }
}

std::vector<PressedKeyCode> ControlPanel::PressedCodes() const {
  // The order of this table is the priority. With IsForward and IsRight both set only
  // ForwardPressed goes out, and a held speed button hides every direction.
  const std::pair<bool, PressedKeyCode> flags[] = {
      {IsSpeedup, PressedKeyCode::SpeedUpPressed},   {IsSpeedDown, PressedKeyCode::SpeedDownPressed},
      {IsForward, PressedKeyCode::ForwardPressed},   {IsBack, PressedKeyCode::BackPressed},
      {IsLeft, PressedKeyCode::LeftPressed},         {IsRight, PressedKeyCode::RightPressed},
      {IsTurnLeft, PressedKeyCode::TurnLeftPressed}, {IsTurnRight, PressedKeyCode::TurnRightPressed},
  };
  for (const auto& [set, code] : flags)
    if (set) return {code};
  return {};
}

void ControlPanel::SpeedUpPressed() {
  // Update never writes the speed and turn flags, so unlike the directions they need no held flag
  // beside them.
  IsSpeedup = true;
}
void ControlPanel::SpeedUpReleaseed() {
  IsSpeedup = false;
}
void ControlPanel::SpeedDownPressed() {
  IsSpeedDown = true;
}
void ControlPanel::SpeedDownReleased() {
  IsSpeedDown = false;
}

void ControlPanel::ForwardButtonPressed() {
  forward_held_ = true;
  IsForward = true;
  LightLiftStick();
}

void ControlPanel::ForwardButtonReleased() {
  forward_held_ = false;
  // Clears the direction even if the stick still points forward; the next Update sets it again
  // from the stick.
  IsForward = false;
  LightLiftStick();
}

void ControlPanel::BackButtonPressed() {
  back_held_ = true;
  IsBack = true;
  LightLiftStick();
}

void ControlPanel::BackButtonReleased() {
  back_held_ = false;
  IsBack = false;
  LightLiftStick();
}

void ControlPanel::LeftButtonPressed() {
  left_held_ = true;
  SteerLeft();
  LightLiftStick();
}

void ControlPanel::LefBtuttonReleased() {
  left_held_ = false;
  IsLeft = false;
  LightLiftStick();
}

void ControlPanel::RightButtonPressed() {
  right_held_ = true;
  SteerRight();
  LightLiftStick();
}

void ControlPanel::RightButtonReleased() {
  right_held_ = false;
  IsRight = false;
  LightLiftStick();
}

void ControlPanel::TrunedLeftButtonPressed() {
  IsTurnLeft = true;
}
void ControlPanel::TrunedLeftButtonReleased() {
  IsTurnLeft = false;
}
void ControlPanel::TrunedRightButtonPressed() {
  IsTurnRight = true;
}
void ControlPanel::TrunedRightButtonReleased() {
  IsTurnRight = false;
}

void ControlPanel::IsSliderDown() {
  SilderValue = LiftUPDown_Silder ? LiftUPDown_Silder->value() : 0.0f;
  IsSliderPressed = true;
}

void ControlPanel::IsSliderIp() {
  SilderValue = 0;
  IsSliderPressed = false;
}

engine::Routine ControlPanel::LeftAnim() {
  return Lean("isLeft");
}
engine::Routine ControlPanel::RightAnim() {
  return Lean("isRight");
}

engine::Routine ControlPanel::Lean(const char* flag) {
  // The reference is tested again after the wait because the animator may be gone by then. A lean
  // stopped during the wait never reaches the second block, so its flags stay as the first block
  // set them.
  if (anim) {
    anim->SetBool(flag, true);
    anim->SetBool("isIdle", false);
  }
  co_await engine::WaitForSeconds(kSteeringAnimationSeconds);
  if (anim) {
    anim->SetBool(flag, false);
    anim->SetBool("isIdle", true);
  }
}

// Steering again while a lean plays starts that side's lean afresh (the stick does so every frame), so
// each side has at most one lean routine however long the stick is held.
void ControlPanel::SteerLeft() {
  IsLeft = true;
  // On an inactive panel the input flag is still set, but no lean starts.
  if (!gameObject().activeInHierarchy()) return;
  StopCoroutine(left_lean_);
  left_lean_ = StartCoroutine(LeftAnim());
}

void ControlPanel::SteerRight() {
  IsRight = true;
  if (!gameObject().activeInHierarchy()) return;
  StopCoroutine(right_lean_);
  right_lean_ = StartCoroutine(RightAnim());
}

// The lift stick's light follows the direction input: lit while any direction is pressed.
void ControlPanel::LightLiftStick() {
  if (LiftInput_Joystick) LiftInput_Joystick->held = IsForward || IsBack || IsLeft || IsRight;
}
