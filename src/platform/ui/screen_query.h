#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace ui {

class Button;
class Slider;

enum class WidgetKind { Panel, Text, Button, Image, Slider };

// An interface object the player can see, in screen order (depth first through the hierarchy; later ones
// are drawn on top). Depth counts the visible interface objects above it.
struct VisibleWidget {
  engine::GameObject* object = nullptr;
  WidgetKind kind = WidgetKind::Panel;
  int depth = 0;
};

std::vector<VisibleWidget> VisibleWidgets(const engine::Engine& engine);

// The object's component of type T when it is enabled (a disabled widget is neither drawn nor touched).
template <class T>
T* Enabled(const engine::GameObject& o) {
  T* c = o.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// One console line: `panel NAME`, `text NAME "CONTENT"`, `button NAME "LABEL"` (+ ` disabled`),
// `image NAME fill=0.50`, `slider NAME 0.80`.
std::string Describe(const VisibleWidget& widget);

// The first visible button in screen order whose object name or label is `name`, or nullptr.
Button* FindVisibleButton(const engine::Engine& engine, std::string_view name);
Slider* FindVisibleSlider(const engine::Engine& engine, std::string_view name);

}  // namespace ui
