/*
 * Builds the player's command for a frame from the input devices, or from a driver when one is
 * set, and hands the same result to later readers of that frame. The first current() of a frame
 * does the work and stores the result under the frame number. A press queued by Pulse() is merged
 * in at that moment and then cleared. Enabling the component asks for pointer capture, and
 * disabling it gives the pointer back.
 */
#include "platform/shooter/player_input.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"

namespace shooter {

const PlayerCommand& PlayerInput::current() {
  const std::uint64_t frame = engine().time().frameCount;
  if (frame_ == frame) return command_;
  // Stamped before the driver runs, so a driver that calls current() itself gets the previous
  // command back instead of recursing without end.
  frame_ = frame;
  if (!isActiveAndEnabled())
    command_ = {};
  else
    command_ = driver_ ? driver_() : FromInput(engine().input());
  // The pulse is cleared even while disabled, so a tap consumed during a pause is dropped instead
  // of firing on resume. One that arrives after this frame's first read waits for the next frame.
  if (pulsed_) {
    if (isActiveAndEnabled()) {
      command_.fire = command_.fire || pulse_.fire;
      command_.reload = command_.reload || pulse_.reload;
      command_.throwGrenade = command_.throwGrenade || pulse_.throwGrenade;
      command_.jump = command_.jump || pulse_.jump;
      if (pulse_.cycleWeapon != 0) command_.cycleWeapon = pulse_.cycleWeapon;
      if (pulse_.selectSlot != 0) command_.selectSlot = pulse_.selectSlot;
    }
    pulse_ = {};
    pulsed_ = false;
  }
  return command_;
}

void PlayerInput::Pulse(const PlayerCommand& press) {
  pulse_ = press;
  pulsed_ = true;
}

void PlayerInput::OnEnable() {
  engine().input().SetPointerCaptureWanted(true);
}

void PlayerInput::OnDisable() {
  engine().input().SetPointerCaptureWanted(false);
}

PlayerCommand PlayerInput::FromInput(const engine::Input& input) const {
  PlayerCommand c;
  const auto axis = [&](engine::Key plus, engine::Key minus) {
    return (input.GetKey(plus) ? 1.0f : 0.0f) - (input.GetKey(minus) ? 1.0f : 0.0f);
  };
  c.move = glm::vec2{axis(settings.right, settings.left), axis(settings.forward, settings.back)} +
           input.moveStick();
  if (moveStick)
    c.move = moveStick->gameObject().activeSelf() ? c.move + moveStick->Direction() : glm::vec2(0);
  // Forward and right together give (1, 1), length 1.41, scaled back to about 0.71 each; a shorter
  // stick deflection keeps its length.
  if (const float length = glm::length(c.move); length > 1.0f) c.move /= length;
  // Raw motion times sensitivity: the same mouse travel turns the same angle at any frame rate. The look
  // stick turns at a rate instead: its deflection over the frame's time counts as that much mouse motion (y
  // down).
  const float stick_seconds =
      std::min(static_cast<float>(engine().time().unscaledDeltaTime), kLongestStickFrame);
  // At full deflection and the default sensitivity, a 0.5 s hitch counts as 0.1 s: 150 units, or
  // 18 degrees.
  const glm::vec2 look = input.lookStick() * kStickLookRate * stick_seconds;
  const glm::vec2 delta = input.pointerDelta() + glm::vec2(look.x, -look.y);
  c.yawDegrees = delta.x * settings.mouseSensitivity;
  c.pitchDegrees = -delta.y * settings.mouseSensitivity * (settings.invertY ? -1.0f : 1.0f);
  using engine::Key;
  c.jump = input.GetKeyDown(settings.jump) || input.GetKeyDown(Key::PadA);
  c.fire = input.GetPointerButton(0) || input.GetKey(Key::PadRightTrigger);
  c.reload = input.GetKeyDown(settings.reload) || input.GetKeyDown(Key::PadX);
  c.throwGrenade = input.GetKeyDown(settings.grenade) || input.GetKeyDown(Key::PadLeftTrigger);
  c.sprint = input.GetKey(settings.sprint);
  constexpr engine::Key kSlotKeys[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3,
                                       engine::Key::Num4, engine::Key::Num5, engine::Key::Num6,
                                       engine::Key::Num7};
  for (int i = 0; i < 7; ++i)
    if (input.GetKeyDown(kSlotKeys[i])) c.selectSlot = i + 1;
  if (input.wheel() > 0) c.cycleWeapon = 1;
  if (input.wheel() < 0) c.cycleWeapon = -1;
  if (input.GetKeyDown(Key::PadRightShoulder) || input.GetKeyDown(Key::PadY)) c.cycleWeapon = 1;
  if (input.GetKeyDown(Key::PadLeftShoulder)) c.cycleWeapon = -1;
  return c;
}

}  // namespace shooter
