#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "app/desktop/screen_layout.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app::desktop {

// A marker as the minimap places it: the map turns with the player, so `at` is metres to the player's right
// (x) and ahead (y).
struct MinimapBlip {
  glm::vec2 at{0, 0};
  shooter::MarkerKind kind = shooter::MarkerKind::Enemy;
};

// The minimap of this frame, drawn inside the mission's "MiniMap" panel.
struct MinimapView {
  static constexpr float kRangeMetres = 40;

  bool shown = false;  // the panel is on the screen, nothing is drawn over it, and there is a player
  ui::Rect rect;       // the panel, on the canvas
  std::vector<MinimapBlip> blips;  // the visible markers within kRangeMetres
};

// The "MiniMap" panel's rect in this frame's layout, unless it is hidden or a panel, picture or control drawn
// after it lies over it (a dialog opened above it hides the map as it hides the panel).
std::optional<ui::Rect> MinimapPlace(const ScreenLayout& layout);

// Fills `into` for `player`, keeping the blips' storage from frame to frame.
void ReadMinimap(const engine::Engine& engine, const engine::GameObject& player, const ScreenLayout& layout,
                 MinimapView& into);

}  // namespace app::desktop
