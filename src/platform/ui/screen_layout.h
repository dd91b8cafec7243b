#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/joystick/touch_joystick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_query.h"
#include "platform/ui/widgets.h"

namespace engine {
class Engine;
}

namespace ui {

// One visible interface object as the window shows it: its rect on the canvas and the part of the canvas it
// may draw into (a scroll list clips its content to its own rect).
struct LaidOutWidget {
  engine::Ref<engine::GameObject> object;
  WidgetKind kind = WidgetKind::Panel;
  int depth = 0;
  Rect rect;
  Rect clip;
};

// What a click at a point of the canvas reaches.
struct PointerTarget {
  engine::Ref<Button> button;
  engine::Ref<Slider> slider;
  bool blocked = false;                        // a panel or picture without a control took it
  engine::Ref<engine::GameObject> surface;     // what took the touch (the control, or what blocked it)
  engine::Ref<joystick::TouchJoystick> stick;  // an on-screen stick the thumb deflects
  Rect rect;                                   // where the control lies (a stick's travel)

  static PointerTarget Of(Button* b) { return {b, nullptr, false, &b->gameObject(), nullptr, {}}; }
  static PointerTarget Of(Slider* s) { return {nullptr, s, false, &s->gameObject(), nullptr, {}}; }
  static PointerTarget Of(joystick::TouchJoystick* j, Rect r) {
    return {nullptr, nullptr, false, &j->gameObject(), j, r};
  }
  static PointerTarget Blocked(engine::GameObject& by) { return {nullptr, nullptr, true, &by, nullptr, {}}; }
};

// The visible interface of one frame, in screen order (later entries are drawn on top). The window draws
// it and routes the pointer through it; the console's press and slide use the same hit test. Built after the
// game's frame, used to draw it and to find what the pointer is over until the next frame; an object the
// game has destroyed since is skipped.
class ScreenLayout {
 public:
  static ScreenLayout Build(const engine::Engine& engine);

  const std::vector<LaidOutWidget>& widgets() const { return widgets_; }

  // The control under `canvas_point`: the topmost drawn surface there decides. A button or slider takes the
  // click (also through a picture or panel inside it); a panel or picture elsewhere stops it, as a dialog's
  // backdrop shields the screen under it. Texts and plain layout objects let clicks through.
  PointerTarget HitTest(glm::vec2 canvas_point) const;
  // The topmost scroll list whose visible rect holds `canvas_point`.
  ScrollList* ScrollListAt(glm::vec2 canvas_point) const;

 private:
  std::vector<LaidOutWidget> widgets_;
};

// The overlap of two rects (empty when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

// Scrolls `list` by `pixels` along its direction, as far as its content reaches: content never moves past
// the list's edges when it is longer than the list, and does not move when it fits.
void ScrollBy(ScrollList& list, float pixels);
// Scrolls `list` the least that brings `item` (an object of its content) wholly into view, as far as the
// content reaches: content that fits the list stays where it starts.
void ScrollIntoView(ScrollList& list, const engine::GameObject& item);

}  // namespace ui
