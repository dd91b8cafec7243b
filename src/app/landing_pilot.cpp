/*
 * Finds a landing among the engine's live objects and steers it through the on-screen controls.
 * LandingInProgress takes a fresh snapshot of body and zone, and Steer turns its distance and
 * bearing into a stick deflection and a held speed-down button. Steer is meant to run once before
 * each frame; the button it holds is remembered between calls, and LetGo gives both controls back.
 */
#include "app/landing_pilot.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "level/destination_triggered.h"
#include "platform/engine/engine.h"
#include "platform/joystick/touch_joystick.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/heading.h"
#include "platform/ui/screen_query.h"
#include "platform/ui/widgets.h"

namespace app {
namespace {

constexpr float kAlignedDegrees = 8.0f;  // within this the paratrooper flies straight on
constexpr float kDriveDegrees = 35.0f;   // within this it drives forward while it turns
constexpr float kZoneRadius = 4.0f;      // for a zone that is not a sphere
const char* const kSteeringStick = "LandingStick";
const char* const kSpeedDown = "SpeedDown";

}  // namespace

// Height is left out: a body at (3, 50, 4) over a zone at the origin is 5 away.
float LandingInView::HorizontalDistance() const {
  return glm::length(glm::vec3(zone.x - body.x, 0.0f, zone.z - body.z));
}

float LandingInView::BearingToZone() const {
  const glm::vec3 to{zone.x - body.x, 0.0f, zone.z - body.z};
  // Almost straight above the zone the direction means nothing, so it counts as already facing it.
  if (glm::length(to) < 0.01f) return 0.0f;
  return shooter::TurnBetween(shooter::HeadingOf(forward), shooter::HeadingOf(to));
}

std::optional<LandingInView> LandingInProgress(const engine::Engine& engine) {
  const physics::Rigidbody* body = nullptr;
  for (physics::Rigidbody* candidate : engine.FindObjectsOfType<physics::Rigidbody>())
    if (candidate->isActiveAndEnabled() && candidate->gameObject().CompareTag("Heli")) body = candidate;
  const DestinationTriggered* zone = nullptr;
  for (DestinationTriggered* candidate : engine.FindObjectsOfType<DestinationTriggered>())
    if (candidate->isActiveAndEnabled()) zone = candidate;
  // Both halves are required; with several candidates the last one found is used.
  if (!body || !zone) return std::nullopt;
  LandingInView view;
  view.body = body->transform().position();
  view.forward = body->transform().forward();
  view.zone = zone->transform().position();
  view.zoneRadius = kZoneRadius;
  if (const auto* sphere = zone->GetComponent<physics::SphereCollider>()) view.zoneRadius = sphere->radius;
  return view;
}

bool LandingPilot::Steer() {
  const std::optional<LandingInView> landing = LandingInProgress(engine_);
  joystick::TouchJoystick* stick = nullptr;
  for (joystick::TouchJoystick* candidate : engine_.FindObjectsOfType<joystick::TouchJoystick>())
    if (candidate->isActiveAndEnabled() && candidate->gameObject().name() == kSteeringStick)
      stick = candidate;
  // Letting go here keeps the button from staying pressed once the landing ends.
  if (!landing || !stick) {
    LetGo();
    return false;
  }
  const float distance = landing->HorizontalDistance();
  const float error = landing->BearingToZone();
  const float radius = landing->zoneRadius;
  glm::vec2 deflection{0.0f};
  // Inside 0.4 of the radius the stick rests. Further out, an error of 5 degrees drives straight,
  // 20 turns and drives together, and 90 turns on the spot.
  if (distance > radius * 0.4f) {
    if (std::fabs(error) > kAlignedDegrees) deflection.x = error > 0 ? 1.0f : -1.0f;
    if (std::fabs(error) < kDriveDegrees) deflection.y = 1.0f;
  }
  stick->Deflect(deflection);
  // Over the zone: down as fast as the controls allow.
  const bool over_zone = distance < radius * 0.8f;
  // Pressed once and then held. With radius 4 this starts below 3.2, while steering goes on down
  // to 1.6. A refused press is forgotten, so the next call tries again.
  if (over_zone && !coming_down_) {
    coming_down_ = ui::FindVisibleButton(engine_, kSpeedDown);
    if (coming_down_ && !coming_down_->Press()) coming_down_.reset();
  } else if (!over_zone && coming_down_) {
    coming_down_->Release();
    coming_down_.reset();
  }
  return true;
}

void LandingPilot::LetGo() {
  if (coming_down_) coming_down_->Release();
  coming_down_.reset();
  // A stick that is not held is left alone, so repeated calls without a landing disturb nothing.
  for (joystick::TouchJoystick* stick : engine_.FindObjectsOfType<joystick::TouchJoystick>())
    if (stick->gameObject().name() == kSteeringStick && stick->held) stick->Centre();
}

}  // namespace app
