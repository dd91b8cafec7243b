#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "app/desktop/screen_layout.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

namespace app::desktop {

enum class FocusStep { Up, Down, Left, Right };

// The buttons the player could press now, in screen order: visible, interactable, and reached by a click at
// their centre (so none under the topmost dialog).
std::vector<const LaidOutWidget*> PressableButtons(const ScreenLayout& layout);

// The button of `candidates` nearest to `from` the way `step` points (on the canvas, y down), of those whose
// centre lies beyond that edge of `from`: a button in line with it (overlapping its row or column) before any
// off the line, then the nearest along that way. nullptr when none lies that way.
const LaidOutWidget* NearestToward(const ui::Rect& from, FocusStep step,
                                   const std::vector<const LaidOutWidget*>& candidates);

// The game controller's way through the menus: a focus on one button that the D-pad or the left stick moves
// to the nearest button in their direction, and which the window draws as a ring. It shows on the first pad
// input (which only reveals it) and hides when the mouse is used; a focused button that goes away hands
// the focus to the nearest one left.
class MenuFocus {
 public:
  // The left stick counts as pushed past this deflection; held, it moves again after the delay, then at the
  // interval.
  static constexpr float kStickPush = 0.5f;
  static constexpr double kRepeatDelay = 0.4;
  static constexpr double kRepeatInterval = 0.15;

  // The interface as last drawn (kept by the caller until the next one).
  void Follow(const ScreenLayout& layout);
  // A pad input: true when the focus was hidden, and now shows (on the button nearest the middle of the
  // canvas when none was focused yet).
  bool Reveal();
  void Step(FocusStep step);
  // The left stick's deflection (y up) over a frame of `seconds`.
  void Stick(glm::vec2 deflection, double seconds);
  void Hide();

  bool visible() const { return visible_; }
  // The focused button and its rect on the canvas, while the focus shows on one.
  const engine::Ref<ui::Button>& focused() const { return focused_; }
  std::optional<ui::Rect> focusedRect() const;

 private:
  // Focuses the pressable button nearest `point`, if any.
  void FocusNearest(glm::vec2 point);

  const ScreenLayout* layout_ = nullptr;
  engine::Ref<ui::Button> focused_;
  ui::Rect rect_;  // where the focused button was last seen
  bool visible_ = false;
  std::optional<FocusStep> stick_step_;
  double repeat_in_ = 0;
};

}  // namespace app::desktop
