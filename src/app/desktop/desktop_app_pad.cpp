// The window's game controllers: in play their keys and sticks go to the game; over the menus the D-pad or
// the left stick moves the focus, A presses the focused button as a click would, B is Escape, and the other
// keys do nothing. Start is Escape in a mission, in play or not.
#include "app/desktop/desktop_app.h"

#include <SDL.h>

#include "app/replay/frontend_events.h"
#include "platform/engine/engine.h"

namespace app::desktop {
namespace {

std::optional<FocusStep> DPadStep(engine::Key key) {
  switch (key) {
    case engine::Key::PadUp:
      return FocusStep::Up;
    case engine::Key::PadDown:
      return FocusStep::Down;
    case engine::Key::PadLeft:
      return FocusStep::Left;
    case engine::Key::PadRight:
      return FocusStep::Right;
    default:
      return std::nullopt;
  }
}

// A press and release of Escape within one frame, as a tap of the key is.
void TapEscape(engine::Input& input) {
  input.QueueKeyDown(engine::Key::Escape);
  input.QueueKeyUp(engine::Key::Escape);
}

}  // namespace

void DesktopApp::HandlePad(const SDL_Event& e) {
  for (const PadEvent& pad : pads_.Handle(e)) {
    switch (pad.kind) {
      case PadEvent::Kind::Added:
        break;
      case PadEvent::Kind::Removed:
        // The player lost the pad they were playing with: the mission waits behind its pause.
        PauseMission();
        break;
      case PadEvent::Kind::Key:
        HandlePadKey(pad.key, pad.down);
        break;
    }
  }
}

void DesktopApp::HandlePadKey(engine::Key key, bool down) {
  if (!game_.engine) return;
  if (!down && swallowed_pad_keys_.erase(key)) {
    if (key == engine::Key::PadA && pad_press_ && router_) router_->Release(*pad_press_);
    if (key == engine::Key::PadA) pad_press_.reset();
    return;
  }
  if (down && TakePadKey(key)) {
    swallowed_pad_keys_.insert(key);
    return;
  }
  if (down)
    game_.engine->input().QueueKeyDown(key);
  else
    game_.engine->input().QueueKeyUp(key);
}

bool DesktopApp::TakePadKey(engine::Key key) {
  using engine::Key;
  engine::Input& input = game_.engine->input();
  if (ads_ && ads_->covering()) {
    // A full-screen ad takes the pad as it takes the pointer: B and Start are the back key that closes it.
    if (key == Key::PadB || key == Key::PadStart) ads_->Back();
    return true;
  }
  if (key == Key::PadStart && MissionOf(*game_.engine)) {
    // Start pauses a mission and goes back out of the pause, as Escape does.
    TapEscape(input);
    return true;
  }
  // In play the pad is the player's; the menus are those of a game that does not want the mouse for looking.
  if (input.pointerCaptureWanted()) return false;
  if (const auto step = DPadStep(key)) {
    if (!focus_.Reveal()) focus_.Step(*step);
    return true;
  }
  if (key == Key::PadA) {
    if (focus_.Reveal() || !router_) return true;
    if (const auto rect = focus_.focusedRect()) {
      pad_press_ = rect->center();
      router_->Press(*pad_press_);
    }
    return true;
  }
  if (key == Key::PadB) {
    focus_.Reveal();
    if (!TakeMenuEscape()) TapEscape(input);
  }
  // The menus see what the pad did through the focus, never its keys (a key binding waiting for its key is
  // for the keyboard).
  return true;
}

void DesktopApp::FollowPads(double seconds) {
  if (config_.watchOnly) return;  // a recording brings its own sticks
  engine::Input& input = game_.engine->input();
  input.QueueSticks(pads_.moveStick(), pads_.lookStick());
  if (input.pointerCaptureWanted() || (ads_ && ads_->covering()))
    focus_.Hide();
  else
    focus_.Stick(pads_.moveStick(), seconds);
}

}  // namespace app::desktop
