#include "platform/ui/screen_layout.h"

#include <algorithm>
#include <limits>

#include "platform/engine/engine.h"

namespace ui {
namespace {

bool Contains(const LaidOutWidget& w, glm::vec2 p) {
  return w.object && w.rect.Contains(p) && w.clip.Contains(p);
}

// A panel or a picture that is drawn with some opacity catches the pointer.
bool IsSurface(const engine::GameObject& o) {
  if (const auto* panel = Enabled<Panel>(o); panel && panel->color.a > 0.01f) return true;
  if (const auto* image = Enabled<Image>(o); image && image->color.a > 0.01f) return true;
  return false;
}

// The bounds of the content's children (or of the content itself when it has none), on the canvas.
std::optional<Rect> ContentBounds(const ScrollList& list) {
  if (!list.content) return std::nullopt;
  const auto* crt = list.content->GetComponent<RectTransform>();
  if (!crt) return std::nullopt;
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = std::numeric_limits<float>::lowest(), y1 = x1;
  for (const auto& child : list.content->children()) {
    const auto* rt = child->GetComponent<RectTransform>();
    if (!rt || !child->activeSelf()) continue;
    const Rect r = rt->canvasRect();
    x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
  }
  if (x0 > x1) return crt->canvasRect();
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

float Start(const ScrollList& list, const Rect& r) {
  return list.horizontal ? r.x : r.y;
}
float End(const ScrollList& list, const Rect& r) {
  return list.horizontal ? r.x + r.w : r.y + r.h;
}

// How far the content can scroll forward from where it starts before its far end reaches the list's: 0 when
// it fits. Nothing when the list has no content to scroll.
std::optional<float> Reach(const ScrollList& list) {
  const auto* view_rt = list.GetComponent<RectTransform>();
  const auto bounds = ContentBounds(list);
  if (!view_rt || !bounds) return std::nullopt;
  // The content sits `scroll` before where it starts.
  return std::max(0.0f, End(list, *bounds) + list.scroll - End(list, view_rt->canvasRect()));
}

// Scrolls to `scroll`: the content moves against it, so that scrolling forward brings later items in.
void ScrollTo(ScrollList& list, float scroll) {
  const float shift = list.scroll - scroll;
  if (shift == 0) return;
  auto* crt = list.content->GetComponent<RectTransform>();
  const glm::vec2 move = list.horizontal ? glm::vec2(shift, 0) : glm::vec2(0, shift);
  crt->offsetMin += move;
  crt->offsetMax += move;
  list.scroll = scroll;
}

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

ScreenLayout ScreenLayout::Build(const engine::Engine& engine) {
  ScreenLayout layout;
  const Rect canvas{0, 0, kCanvasWidth, kCanvasHeight};
  // Scroll lists open so far on the way down the hierarchy, by depth: their rects clip what lies inside.
  struct Clip {
    int depth;
    Rect rect;
  };
  std::vector<Clip> clips;
  for (const VisibleWidget& v : VisibleWidgets(engine)) {
    while (!clips.empty() && clips.back().depth >= v.depth) clips.pop_back();
    const Rect clip = clips.empty() ? canvas : clips.back().rect;
    const Rect rect = v.object->GetComponent<RectTransform>()->canvasRect();
    layout.widgets_.push_back({engine::Ref<engine::GameObject>(v.object), v.kind, v.depth, rect, clip});
    if (Enabled<ScrollList>(*v.object)) clips.push_back({v.depth, Intersect(clip, rect)});
  }
  return layout;
}

PointerTarget ScreenLayout::HitTest(glm::vec2 p) const {
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
    if (!Contains(*it, p)) {
      // A modal dialog takes the touch everywhere, not only on itself.
      if (const auto* panel = it->object ? Enabled<Panel>(*it->object) : nullptr; panel && panel->modal)
        return PointerTarget::Blocked(*it->object);
      continue;
    }
    engine::GameObject& o = *it->object;
    if (it->kind == WidgetKind::Slider) return PointerTarget::Of(o.GetComponent<Slider>());
    if (it->kind == WidgetKind::Button) return PointerTarget::Of(o.GetComponent<Button>());
    if (auto* stick = Enabled<joystick::TouchJoystick>(o)) return PointerTarget::Of(stick, it->rect);
    if (!IsSurface(o)) continue;
    // A picture or panel inside a control belongs to it (a button's icon, a slider's knob).
    for (engine::GameObject* up = o.parent(); up; up = up->parent()) {
      if (auto* s = Enabled<Slider>(*up)) return PointerTarget::Of(s);
      if (auto* b = Enabled<Button>(*up)) return PointerTarget::Of(b);
    }
    return PointerTarget::Blocked(o);
  }
  return {};
}

ScrollList* ScreenLayout::ScrollListAt(glm::vec2 p) const {
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it)
    if (auto* list = it->object ? Enabled<ScrollList>(*it->object) : nullptr; list && Contains(*it, p))
      return list;
  return nullptr;
}

void ScrollBy(ScrollList& list, float pixels) {
  const auto reach = Reach(list);
  if (!reach) return;
  // Never past an end, and never further out when the content already lies beyond one (after a snap).
  const float scroll = list.scroll;
  ScrollTo(list, pixels > 0 ? std::max(scroll, std::min(scroll + pixels, *reach))
                            : std::min(scroll, std::max(scroll + pixels, 0.0f)));
}

void ScrollIntoView(ScrollList& list, const engine::GameObject& item) {
  const auto reach = Reach(list);
  const auto* item_rt = item.GetComponent<RectTransform>();
  if (!reach || !item_rt) return;
  const Rect view = list.GetComponent<RectTransform>()->canvasRect();
  const Rect r = item_rt->canvasRect();
  float by = std::max(0.0f, End(list, r) - End(list, view));
  // An item longer than the view shows from its start.
  by = std::min(by, Start(list, r) - Start(list, view));
  ScrollTo(list, std::clamp(list.scroll + by, 0.0f, *reach));
}

}  // namespace ui
