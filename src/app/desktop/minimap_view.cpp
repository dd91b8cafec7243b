/*
 * Works out where the minimap goes and what it shows in a frame. MinimapPlace looks for the named
 * panel in the screen layout and gives it up when something painted later overlaps it. ReadMinimap
 * uses that answer to set the shown flag, then turns the visible markers' world positions into
 * metres to the right of and ahead of the player.
 */
#include "app/desktop/minimap_view.h"

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

namespace app::desktop {
namespace {

constexpr const char* kMinimapName = "MiniMap";

// Climbs the parent chain from the object itself, so an object counts as within itself.
bool IsWithin(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  const ui::Rect both = Intersect(a, b);
  return both.w > 0 && both.h > 0;
}

// Whether the widget paints an area (texts and plain layout objects leave what is under them showing).
bool PaintsArea(const LaidOutWidget& w) {
  if (w.kind == ui::WidgetKind::Button || w.kind == ui::WidgetKind::Slider) return true;
  if (const auto* panel = ui::Enabled<ui::Panel>(*w.object); panel && panel->color.a > 0.01f) return true;
  if (const auto* image = ui::Enabled<ui::Image>(*w.object); image && image->color.a > 0.01f) return true;
  return false;
}

}  // namespace

std::optional<ui::Rect> MinimapPlace(const ScreenLayout& layout) {
  const auto& widgets = layout.widgets();
  auto map = widgets.begin();
  // The first widget of that name wins.
  for (; map != widgets.end(); ++map)
    if (map->object && map->object->name() == kMinimapName) break;
  if (map == widgets.end()) return std::nullopt;
  for (auto later = map + 1; later != widgets.end(); ++later) {
    // The panel's own descendants are drawn after it too; without the IsWithin test its contents
    // would hide the map.
    if (!later->object || IsWithin(*later->object, *map->object) || !PaintsArea(*later)) continue;
    // Only the part of the later widget left by its clip counts, so a list item scrolled out of
    // view does not hide the map.
    if (Overlap(Intersect(later->rect, later->clip), map->rect)) return std::nullopt;
  }
  return map->rect;
}

void ReadMinimap(const engine::Engine& engine, const engine::GameObject& player, const ScreenLayout& layout,
                 MinimapView& into) {
  // Cleared before the early return, so a hidden map does not keep the blips of an earlier frame.
  into.blips.clear();
  const std::optional<ui::Rect> place = MinimapPlace(layout);
  into.shown = place.has_value();
  if (!place) return;
  into.rect = *place;

  // The player's heading points up the map: only the turn about the vertical counts.
  const engine::Transform& body = player.transform();
  const glm::vec3 here = body.position();
  glm::vec3 ahead = body.forward();
  ahead.y = 0;
  // Looking straight up or down leaves no horizontal part, and normalizing a zero vector would
  // give NaN; world +z stands in as the heading.
  if (glm::dot(ahead, ahead) < 1e-8f) ahead = {0, 0, 1};
  ahead = glm::normalize(ahead);
  // The heading turned a quarter about the vertical: ahead (0, 0, 1) gives right (1, 0, 0).
  const glm::vec3 right{ahead.z, 0, -ahead.x};

  constexpr float kRangeSquared = MinimapView::kRangeMetres * MinimapView::kRangeMetres;
  for (const shooter::MinimapMarker* marker : shooter::MinimapMarker::Visible(engine)) {
    const glm::vec3 to = marker->transform().position() - here;
    // Both axes are horizontal, so height drops out: a marker 10 metres ahead and 50 metres up
    // lands at (0, 10) and is in range.
    const glm::vec2 at{glm::dot(to, right), glm::dot(to, ahead)};
    if (glm::dot(at, at) > kRangeSquared) continue;
    into.blips.push_back({at, marker->kind});
  }
}

}  // namespace app::desktop
