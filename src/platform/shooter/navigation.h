#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/shooter/waypoint_graph.h"

namespace engine {
class Engine;
}

namespace shooter {

// The level's waypoint graph, on the level's root object, for whoever walks the level (enemies, the bot).
class Navigation : public engine::Component {
 public:
  std::shared_ptr<const WaypointGraph> graph;

  // The current scene's graph, or nullptr.
  static std::shared_ptr<const WaypointGraph> Of(const engine::Engine& engine);
};

}  // namespace shooter
