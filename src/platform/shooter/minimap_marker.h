#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/color.h"

namespace engine {
class Engine;
}

namespace shooter {

enum class MarkerKind { Enemy, Objective, Pickup, Ally };

// A dot on the minimap at its object's position. Hide() and Show() take it off and put it back for a while
// (an objective not yet open); SwitchOff() takes it off for good (a dead enemy).
class MinimapMarker : public engine::Component {
 public:
  MarkerKind kind = MarkerKind::Enemy;
  ui::Color color{0.9f, 0.15f, 0.1f, 1.0f};

  void Hide() { hidden_ = true; }
  void Show() { hidden_ = false; }
  void SwitchOff() { switched_off_ = true; }
  bool switchedOff() const { return switched_off_; }
  // Whether the HUD draws it now: on, shown, and on an object active in the hierarchy.
  bool visible() const;

  // The markers the HUD draws now, in hierarchy order.
  static std::vector<MinimapMarker*> Visible(const engine::Engine& engine);

 private:
  bool hidden_ = false;
  bool switched_off_ = false;
};

}  // namespace shooter
