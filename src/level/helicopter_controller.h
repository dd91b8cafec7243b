#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "level/control_panel.h"
#include "level/game_event.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace engine {
class AudioSource;
}
namespace physics {
class Rigidbody;
}
class HeliRotorController;

// The flight model of the landing: a helicopter-style body that hovers, climbs and sinks with its engine
// force, drives forward and yaws as the control panel's input moves its steering state. The panel's key
// codes move the engine force and the steering state; each physics step turns them into forces.
class HelicopterController : public engine::Behaviour {
 public:
  static constexpr float kMaxEngineForce = 50.0f;
  static constexpr float kEngineForceStep = 0.5f;
  // Below this in the air, the rotors and the engine sound run as if at kAirborneShownForce.
  static constexpr float kAirborneIdleForce = 10.0f;
  static constexpr float kAirborneShownForce = 15.0f;

  engine::Ref<engine::AudioSource> HelicopterSound;
  engine::Ref<::ControlPanel> ControlPanel;
  engine::Ref<physics::Rigidbody> HelicopterModel;
  engine::Ref<HeliRotorController> MainRotorController;
  engine::Ref<HeliRotorController> SubRotorController;
  engine::Ref<engine::GameObject> LevelFailedDialogue;
  float TurnForce = 3;
  float ForwardForce = 10;
  float ForwardTiltForce = 20;
  float TurnTiltForce = 30;
  // The height at which lift has faded to nothing.
  float EffectiveHeight = 100;
  float turnTiltForcePercent = 1.5f;
  float turnForcePercent = 1.3f;
  engine::Ref<engine::GameObject> Router;
  engine::Ref<engine::GameObject> HeliBody;
  engine::Ref<engine::GameObject> BlastRouter;
  engine::Ref<engine::GameObject> BlastBody;
  float _engineForce = 0;
  // Set: the flight model does nothing.
  bool isBlast = false;
  // The engine sound is running.
  bool isStart = false;
  // The steering state, each axis -1 .. 1: x yaw (right positive), y forward drive (back negative).
  glm::vec2 hMove{0.0f};
  glm::vec2 hTilt{0.0f};
  // The smoothed yaw torque.
  float hTurn = 0;
  // On the ground direction input is refused and lift always runs.
  bool IsOnGround = false;
  // The hover force.
  float floatStrength = 0;
  // How fast input moves the steering state, per second.
  float speed = 1;

  float EngineForce() const { return _engineForce; }
  // Spins the rotors and pitches the engine sound with the force (in the air at least as if it were 15),
  // starts the sound with the first change and stops it once the force falls to 0 or less.
  void SetEngineForce(float value);

  // The handler of the panel's KeyPressed: moves the engine force and the steering state.
  void OnKeyPressed(const std::vector<PressedKeyCode>& codes);

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // Of lift at the body's height: 1 on the ground, fading to 0 at EffectiveHeight.
  float LiftShare() const;

  engine::Ref<::ControlPanel> listening_to_;
  GameEvent<const std::vector<PressedKeyCode>&>::Id listener_ = 0;
};
