#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "platform/engine/ref.h"

namespace engine {
class Engine;
}
namespace ui {
class Button;
}

namespace app {

// A landing in progress as a player sees it: where the paratrooper is and which way it faces, and where
// the landing zone lies.
struct LandingInView {
  glm::vec3 body{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 zone{0.0f};
  float zoneRadius = 0.0f;
  float HorizontalDistance() const;
  // Degrees the paratrooper must turn to face the zone (positive: right).
  float BearingToZone() const;
};

// The landing in progress, or nullopt when none is.
std::optional<LandingInView> LandingInProgress(const engine::Engine& engine);

// Flies a landing in progress for the bot the way a player does, through the landing's own controls: the
// steering stick turns the paratrooper towards the landing zone and drives it on, and once it is over the
// zone the speed-down button brings it down.
class LandingPilot {
 public:
  explicit LandingPilot(engine::Engine& engine) : engine_(engine) {}
  LandingPilot(const LandingPilot&) = delete;
  LandingPilot& operator=(const LandingPilot&) = delete;
  ~LandingPilot() { LetGo(); }

  // Sets the controls for the coming frame. False when no landing is in progress (nothing is touched).
  bool Steer();
  // Takes the thumb off the stick and lets go of the buttons.
  void LetGo();

 private:
  engine::Engine& engine_;
  engine::Ref<ui::Button> coming_down_;
};

}  // namespace app
