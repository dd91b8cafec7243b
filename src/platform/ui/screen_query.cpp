/*
 * Lists the visible interface by walking the object tree from the engine's roots, then describes
 * or searches that list. Each search walks the tree again, so its result reflects the hierarchy at
 * the moment of the call. The list holds raw pointers, good only while the objects live.
 */
#include "platform/ui/screen_query.h"

#include <cstdio>
#include <functional>

#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace ui {
namespace {

WidgetKind KindOf(const engine::GameObject& o) {
  // The first match wins, so an object with both a button and an image counts as a button. Panel
  // is the fallback, even for an object without a Panel component.
  if (Enabled<Slider>(o)) return WidgetKind::Slider;
  if (Enabled<Button>(o)) return WidgetKind::Button;
  if (Enabled<Text>(o)) return WidgetKind::Text;
  if (Enabled<Image>(o)) return WidgetKind::Image;
  return WidgetKind::Panel;
}

std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::vector<VisibleWidget> VisibleWidgets(const engine::Engine& engine) {
  std::vector<VisibleWidget> out;
  std::function<void(engine::GameObject&, int)> walk = [&](engine::GameObject& o, int depth) {
    // An inactive object ends the walk here, its whole subtree included.
    if (!o.activeInHierarchy()) return;
    int child_depth = depth;
    if (o.GetComponent<RectTransform>()) {
      out.push_back({&o, KindOf(o), depth});
      // Only an object with a RectTransform adds a level; children of a plain object keep the
      // depth it was given.
      child_depth = depth + 1;
    }
    for (const auto& child : o.children()) walk(*child, child_depth);
  };
  for (engine::GameObject* root : engine.roots()) walk(*root, 0);
  return out;
}

std::string Describe(const VisibleWidget& w) {
  const engine::GameObject& o = *w.object;
  char number[32];
  switch (w.kind) {
    case WidgetKind::Slider:
      std::snprintf(number, sizeof number, "%.2f", o.GetComponent<Slider>()->value());
      return "slider " + o.name() + " " + number;
    case WidgetKind::Button: {
      const Button* b = o.GetComponent<Button>();
      return "button " + o.name() + " " + Quoted(b->displayLabel()) + (b->interactable ? "" : " disabled");
    }
    case WidgetKind::Text:
      return "text " + o.name() + " " + Quoted(o.GetComponent<Text>()->text);
    case WidgetKind::Image:
      std::snprintf(number, sizeof number, "%.2f", o.GetComponent<Image>()->fillAmount);
      return "image " + o.name() + " fill=" + number;
    case WidgetKind::Panel:
      break;
  }
  return "panel " + o.name();
}

Button* FindVisibleButton(const engine::Engine& engine, std::string_view name) {
  for (const VisibleWidget& w : VisibleWidgets(engine)) {
    auto* b = Enabled<Button>(*w.object);
    // Asks for the component rather than the kind, so a button whose object also has an enabled
    // slider is still found.
    if (b && (w.object->name() == name || b->displayLabel() == name)) return b;
  }
  return nullptr;
}

Slider* FindVisibleSlider(const engine::Engine& engine, std::string_view name) {
  for (const VisibleWidget& w : VisibleWidgets(engine)) {
    auto* s = Enabled<Slider>(*w.object);
    if (s && w.object->name() == name) return s;
  }
  return nullptr;
}

}  // namespace ui
