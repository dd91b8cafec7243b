/*
 * Decides which minimap dots are drawn by passing the scene's markers through one visibility test.
 */
#include "platform/shooter/minimap_marker.h"

#include "platform/engine/engine.h"

namespace shooter {

bool MinimapMarker::visible() const {
  // Show() clears only hidden_, so it cannot bring back a switched off marker.
  return !hidden_ && !switched_off_ && isActiveAndEnabled();
}

std::vector<MinimapMarker*> MinimapMarker::Visible(const engine::Engine& engine) {
  std::vector<MinimapMarker*> markers = engine.FindObjectsOfType<MinimapMarker>();
  std::erase_if(markers, [](const MinimapMarker* m) { return !m->visible(); });
  return markers;
}

}  // namespace shooter
