/*
 * Moves a focus among the menu buttons that a click could reach, by single steps or a held stick.
 * Follow supplies the layout the other calls search, and re-finds the focused button in it; Reveal
 * shows the focus, and Step and Stick move it. The layout is kept by pointer, so it must stay
 * alive until the next Follow replaces it.
 */
#include "app/desktop/menu_focus.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace app::desktop {
namespace {

constexpr float kOffLine = 1e5f;  // more than any distance on the canvas

glm::vec2 Direction(FocusStep step) {
  // Canvas coordinates, where y grows downwards.
  switch (step) {
    case FocusStep::Up:
      return {0, -1};
    case FocusStep::Down:
      return {0, 1};
    case FocusStep::Left:
      return {-1, 0};
    case FocusStep::Right:
      return {1, 0};
  }
  return {0, 0};
}

// How far apart two spans are (0 when they overlap).
float Gap(float a_start, float a_length, float b_start, float b_length) {
  // Spans 0 to 10 and 15 to 25 are 15 - 10 = 5 apart; an overlap comes out negative and is raised
  // to 0.
  return std::max(0.0f, std::max(a_start, b_start) - std::min(a_start + a_length, b_start + b_length));
}

std::optional<FocusStep> StickStep(glm::vec2 deflection) {
  if (glm::length(deflection) < MenuFocus::kStickPush) return std::nullopt;
  if (std::abs(deflection.x) > std::abs(deflection.y))
    return deflection.x > 0 ? FocusStep::Right : FocusStep::Left;
  // A stick's y grows upwards, unlike the canvas. An exact diagonal counts as vertical.
  return deflection.y > 0 ? FocusStep::Up : FocusStep::Down;
}

}  // namespace

std::vector<const LaidOutWidget*> PressableButtons(const ScreenLayout& layout) {
  std::vector<const LaidOutWidget*> out;
  for (const LaidOutWidget& w : layout.widgets()) {
    if (w.kind != ui::WidgetKind::Button || !w.object) continue;
    const auto* button = w.object->GetComponent<ui::Button>();
    // The hit test leaves out buttons covered by something else, so focus cannot land behind a
    // dialog.
    if (button && button->interactable && layout.HitTest(w.rect.center()).button.get() == button)
      out.push_back(&w);
  }
  return out;
}

const LaidOutWidget* NearestToward(const ui::Rect& from, FocusStep step,
                                   const std::vector<const LaidOutWidget*>& candidates) {
  const glm::vec2 way = Direction(step);
  const bool across = way.x != 0;  // a step along a row
  const LaidOutWidget* best = nullptr;
  float best_score = std::numeric_limits<float>::max();
  for (const LaidOutWidget* c : candidates) {
    const glm::vec2 d = c->rect.center() - from.center();
    const float along = glm::dot(d, way);
    // That way means beyond the focused button's edge: a button beside it is not above it.
    const float edge = glm::dot(glm::vec2(from.w, from.h), glm::abs(way)) / 2;
    if (along <= edge) continue;
    // A button in line (overlapping the focused one's row, or column) comes before any off it, however near.
    const float off =
        across ? Gap(from.y, from.h, c->rect.y, c->rect.h) : Gap(from.x, from.w, c->rect.x, c->rect.w);
    const float sideways = std::abs(across ? d.y : d.x);
    // Lowest wins. In line, 300 ahead and 10 sideways scores 302.5; a button only 60 ahead but off
    // the line scores over 100000, so it is taken only when nothing is in line.
    const float score = (off > 0 ? kOffLine : 0) + along + 2 * off + 0.25f * sideways;
    if (score < best_score) {
      best_score = score;
      best = c;
    }
  }
  return best;
}

void MenuFocus::Follow(const ScreenLayout& layout) {
  // Stored even while hidden, so that Reveal has buttons to search.
  layout_ = &layout;
  if (!visible_) return;
  const auto buttons = PressableButtons(layout);
  for (const LaidOutWidget* w : buttons)
    if (w->object.get() == (focused_ ? &focused_->gameObject() : nullptr)) {
      // The same button may have moved since the last layout.
      rect_ = w->rect;
      return;
    }
  focused_.reset();
  // The focused button is gone or covered: the one nearest its last place takes over.
  FocusNearest(rect_.center());
}

// Returns true when this call made the focus appear, which lets Stick spend the first push on
// showing it instead of moving.
bool MenuFocus::Reveal() {
  if (visible_) return false;
  visible_ = true;
  focused_.reset();
  FocusNearest({ui::kCanvasWidth / 2, ui::kCanvasHeight / 2});
  return true;
}

void MenuFocus::Step(FocusStep step) {
  if (!layout_ || !focused_) return;
  if (const LaidOutWidget* next = NearestToward(rect_, step, PressableButtons(*layout_))) {
    focused_ = next->object->GetComponent<ui::Button>();
    rect_ = next->rect;
  }
}

void MenuFocus::Stick(glm::vec2 deflection, double seconds) {
  const std::optional<FocusStep> step = StickStep(deflection);
  // Coming back to rest is a change too, so two separate pushes the same way give two steps.
  if (step != stick_step_) {
    stick_step_ = step;
    repeat_in_ = kRepeatDelay;
    if (step && !Reveal()) Step(*step);
    return;
  }
  if (!step) return;
  repeat_in_ -= seconds;
  // A long frame can span several intervals; each gives its own step, and the remainder carries
  // over.
  for (; repeat_in_ <= 0; repeat_in_ += kRepeatInterval) Step(*step);
}

void MenuFocus::Hide() {
  visible_ = false;
  focused_.reset();
  // Forgets the push, so a stick still held counts as a new one at the next Stick call.
  stick_step_.reset();
}

std::optional<ui::Rect> MenuFocus::focusedRect() const {
  if (!visible_ || !focused_) return std::nullopt;
  return rect_;
}

// Leaves focused_ untouched when no button can be pressed, which is why callers reset it first.
void MenuFocus::FocusNearest(glm::vec2 point) {
  if (!layout_) return;
  float best = std::numeric_limits<float>::max();
  for (const LaidOutWidget* w : PressableButtons(*layout_)) {
    const float distance = glm::length(w->rect.center() - point);
    if (distance < best) {
      best = distance;
      focused_ = w->object->GetComponent<ui::Button>();
      rect_ = w->rect;
    }
  }
}

}  // namespace app::desktop
