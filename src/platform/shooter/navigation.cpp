/*
 * Looks up the scene's waypoint graph; the result is null without a Navigation component or with
 * its graph unset.
 */
#include "platform/shooter/navigation.h"

#include "platform/engine/engine.h"

namespace shooter {

std::shared_ptr<const WaypointGraph> Navigation::Of(const engine::Engine& engine) {
  const Navigation* navigation = engine.FindObjectOfType<Navigation>();
  return navigation ? navigation->graph : nullptr;
}

}  // namespace shooter
