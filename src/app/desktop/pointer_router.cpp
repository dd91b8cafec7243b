#include "app/desktop/pointer_router.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/ui_action.h"

namespace app::desktop {

namespace {

bool Inside(const engine::GameObject& o, const engine::GameObject& ancestor) {
  for (const engine::GameObject* up = &o; up; up = up->parent())
    if (up == &ancestor) return true;
  return false;
}

}  // namespace

PointerTarget PointerRouter::At(glm::vec2 p) const {
  return layout_ ? layout_->HitTest(p) : PointerTarget{};
}

void PointerRouter::Move(glm::vec2 p) {
  hovered_ = At(p);
  if (dragging_) Drag(p);
  if (stick_) DeflectStick(p);
  if (list_) DragList(p);
}

void PointerRouter::DragList(glm::vec2 p) {
  const float along = list_->horizontal ? p.x - list_grab_.x : p.y - list_grab_.y;
  if (!list_dragged_) {
    if (std::abs(along) < kDragStart) return;
    // From here on the press drags the list: the button it began on lets go without a click.
    list_dragged_ = true;
    ui::PostRelease(engine_, pressed_.get());
    pressed_.reset();
  }
  list_grab_ = p;
  // The content follows the pointer: dragging it back brings later items in.
  ui::PostScroll(engine_, list_.get(), -along);
}

void PointerRouter::DeflectStick(glm::vec2 p) {
  if (stick_rect_.w <= 0 || stick_rect_.h <= 0) return;
  const glm::vec2 centre{stick_rect_.x + stick_rect_.w / 2, stick_rect_.y + stick_rect_.h / 2};
  // The canvas counts down from the top; the stick's up is positive.
  const glm::vec2 deflection{(p.x - centre.x) / (stick_rect_.w / 2), (centre.y - p.y) / (stick_rect_.h / 2)};
  ui::PostDeflect(engine_, stick_.get(), deflection);
}

void PointerRouter::Press(glm::vec2 p) {
  hovered_ = At(p);
  pressed_.reset();
  dragging_.reset();
  stick_.reset();
  list_.reset();
  list_dragged_ = false;
  if (layout_ && !hovered_.slider && !hovered_.stick) {
    // A press on a list's item or between its items may become a drag of the list; one on a dialog over
    // the list may not.
    ui::ScrollList* list = layout_->ScrollListAt(p);
    if (list && (!hovered_.surface || Inside(*hovered_.surface, list->gameObject()))) {
      list_ = list;
      list_grab_ = p;
    }
  }
  if (hovered_.stick) {
    stick_ = hovered_.stick;
    stick_rect_ = hovered_.rect;
    DeflectStick(p);
  } else if (hovered_.button) {
    pressed_ = hovered_.button;
    ui::PostPress(engine_, pressed_.get());
  } else if (hovered_.slider && hovered_.slider->interactable) {
    dragging_ = hovered_.slider;
    Drag(p);
  }
}

void PointerRouter::Release(glm::vec2 p) {
  hovered_ = At(p);
  if (list_) DragList(p);
  ui::PostRelease(engine_, pressed_.get());
  // A click is a press and a release on the same button; sliding off it first cancels, as on a phone.
  if (pressed_ && hovered_.button == pressed_) ui::PostClick(engine_, pressed_.get());
  if (dragging_) Drag(p);
  Flush();
  LetGoOfStick();
  pressed_.reset();
  dragging_.reset();
  list_.reset();
}

void PointerRouter::Wheel(glm::vec2 p, float notches) {
  if (!layout_) return;
  ui::ScrollList* list = layout_->ScrollListAt(p);
  if (!list || notches == 0) return;
  ui::PostScroll(engine_, list, notches * kScrollStep);
}

void PointerRouter::Cancel() {
  ui::PostRelease(engine_, pressed_.get());
  LetGoOfStick();
  pressed_.reset();
  dragging_.reset();
  list_.reset();
  pending_value_.reset();
  hovered_ = {};
}

void PointerRouter::LetGoOfStick() {
  if (!stick_) return;
  ui::PostCentre(engine_, stick_.get());
  stick_.reset();
}

void PointerRouter::Flush() {
  if (!pending_value_) return;
  ui::PostSlide(engine_, dragging_.get(), *pending_value_);
  pending_value_.reset();
}

void PointerRouter::Drag(glm::vec2 p) {
  if (!dragging_ || !layout_) return;
  for (const LaidOutWidget& w : layout_->widgets()) {
    // The slider's rect is looked up in the current layout on each move, so the drag follows a
    // slider that has moved. One that is no longer laid out leaves the pending value as it was.
    if (w.object.get() != &dragging_->gameObject()) continue;
    if (w.rect.w <= 0) return;
    // For a slider at x 100 and 200 wide, a pointer at 150 gives 0.25; positions past either end
    // give 0 or 1.
    pending_value_ = std::clamp((p.x - w.rect.x) / w.rect.w, 0.0f, 1.0f);
    return;
  }
}

}  // namespace app::desktop
