#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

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

// One console line: `panel NAME`, `text NAME "CONTENT"`, `button NAME "LABEL"` (+ ` disabled`),
// `image NAME fill=0.50`, `slider NAME 0.80`.
std::string Describe(const VisibleWidget& widget);

// What a click at `point` (canvas pixels) lands on: the topmost visible panel, image, button or slider
// there (texts let clicks through), or a modal panel drawn over it; nullptr for nothing.
engine::GameObject* TopmostAt(const engine::Engine& engine, glm::vec2 point);
// The button a click at `point` presses: the one that is, or holds, the topmost object there. nullptr when
// the click lands on something that is no button (a dialog's backdrop, a cover).
Button* ButtonAt(const engine::Engine& engine, glm::vec2 point);

// The first visible button in screen order whose object name or label is `name`, or nullptr.
Button* FindVisibleButton(const engine::Engine& engine, std::string_view name);
Slider* FindVisibleSlider(const engine::Engine& engine, std::string_view name);

}  // namespace ui
