/*
 * Polls the panel's eight steering keys each frame and calls the matching press or release handler
 * through a table of member pointers, so keys and on-screen buttons share one path into the flags.
 */
#include "level/control_panel_keys.h"

#include "platform/engine/engine.h"
#include "platform/engine/input.h"

namespace {

struct KeyBinding {
  // A pointer to the panel's field rather than a key value: the key is read at each poll, so a key
  // changed on the panel applies from the next frame.
  engine::Key ControlPanel::*key;
  void (ControlPanel::*press)();
  void (ControlPanel::*release)();
};

constexpr KeyBinding kBindings[] = {
    {&ControlPanel::SpeedUp, &ControlPanel::SpeedUpPressed, &ControlPanel::SpeedUpReleaseed},
    {&ControlPanel::SpeedDown, &ControlPanel::SpeedDownPressed, &ControlPanel::SpeedDownReleased},
    {&ControlPanel::Forward, &ControlPanel::ForwardButtonPressed, &ControlPanel::ForwardButtonReleased},
    {&ControlPanel::Back, &ControlPanel::BackButtonPressed, &ControlPanel::BackButtonReleased},
    {&ControlPanel::Left, &ControlPanel::LeftButtonPressed, &ControlPanel::LefBtuttonReleased},
    {&ControlPanel::Right, &ControlPanel::RightButtonPressed, &ControlPanel::RightButtonReleased},
    {&ControlPanel::TurnLeft, &ControlPanel::TrunedLeftButtonPressed,
     &ControlPanel::TrunedLeftButtonReleased},
    {&ControlPanel::TurnRight, &ControlPanel::TrunedRightButtonPressed,
     &ControlPanel::TrunedRightButtonReleased},
};

}  // namespace

void ControlPanelKeys::Update() {
  if (!panel) return;
  ControlPanel& p = *panel;
  const engine::Input& input = engine().input();
  for (const KeyBinding& b : kBindings) {
    if (input.GetKeyDown(p.*b.key)) (p.*b.press)();
    if (input.GetKeyUp(p.*b.key)) (p.*b.release)();
  }
}

void ControlPanelKeys::OnDisable() {
  if (!panel) return;
  ControlPanel& p = *panel;
  // Only keys that are down now are released, leaving inputs set by other means alone.
  for (const KeyBinding& b : kBindings)
    if (engine().input().GetKey(p.*b.key)) (p.*b.release)();
}
