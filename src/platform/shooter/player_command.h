#pragma once

#include <glm/vec2.hpp>

namespace shooter {

// What a player asks of their character in one frame: the same for a human at the keyboard and mouse, the
// console's commands and the bot, so that every driver goes through one input path.
struct PlayerCommand {
  glm::vec2 move{0.0f};       // x: right (-1 left .. 1 right), y: forward (-1 back .. 1 forward); length <= 1
  float yawDegrees = 0.0f;    // turn this frame (positive turns right)
  float pitchDegrees = 0.0f;  // look up this frame (positive looks up)
  bool jump = false;          // pressed this frame
  bool fire = false;          // trigger held
  bool reload = false;        // pressed this frame
  bool throwGrenade = false;  // pressed this frame
  bool sprint = false;
  int selectSlot = 0;   // a weapon slot to switch to this frame, 0 for none
  int cycleWeapon = 0;  // +1 next owned weapon, -1 previous, 0 none
};

}  // namespace shooter
