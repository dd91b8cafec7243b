/*
 * Collects the shapes worth drawing for one camera: each enabled renderer is placed, and those
 * whose bounding sphere misses the frustum are dropped. If too many remain, the cut by apparent
 * size runs before the sort by distance, because the cut leaves the list in no useful order.
 */
#include "platform/render/visible_shapes.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"

namespace render {

std::vector<ShapeDraw> GatherVisibleShapes(const engine::Engine& engine, const CameraView& view,
                                           std::size_t most) {
  const Frustum frustum(view.viewProjection);
  std::vector<ShapeDraw> draws;
  for (const MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!r->isActiveAndEnabled()) continue;
    ShapeDraw d{r, PlaceShape(*r), 0};
    if (!(d.placement.radius > 0) || !frustum.Intersects(d.placement.centre, d.placement.radius)) continue;
    d.distance = glm::distance(view.eye, d.placement.centre);
    draws.push_back(d);
  }
  if (draws.size() > most) {
    // Keep the shapes that look biggest (the ground, walls, the enemy in front), not merely the nearest.
    const auto looks_bigger = [](const ShapeDraw& a, const ShapeDraw& b) {
      // Radius over distance, cross-multiplied so that a zero distance needs no division: radius
      // 10 at 50 beats radius 1 at 10, as 100 > 50.
      return a.placement.radius * b.distance > b.placement.radius * a.distance;
    };
    std::nth_element(draws.begin(), draws.begin() + static_cast<std::ptrdiff_t>(most), draws.end(),
                     looks_bigger);
    draws.resize(most);
  }
  std::sort(draws.begin(), draws.end(),
            [](const ShapeDraw& a, const ShapeDraw& b) { return a.distance < b.distance; });
  return draws;
}

}  // namespace render
