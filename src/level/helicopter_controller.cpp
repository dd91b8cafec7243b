#include "level/helicopter_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "level/heli_rotor_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"

namespace {

constexpr float kMainRotorDegreesPerForce = 80.0f;
constexpr float kSubRotorDegreesPerForce = 40.0f;
constexpr float kForcePerPitch = 40.0f;
constexpr float kMaxPitch = 1.2f;

// A blend from a to b that stays between them (the share is held to 0 .. 1).
float Lerp(float a, float b, float share) {
  return a + (b - a) * std::clamp(share, 0.0f, 1.0f);
}

}  // namespace

void HelicopterController::Start() {
  if (!ControlPanel) return;
  listening_to_ = ControlPanel;
  engine::Ref<HelicopterController> self(this);
  listener_ = ControlPanel->KeyPressed.AddListener([self](const std::vector<PressedKeyCode>& codes) {
    if (self) self->OnKeyPressed(codes);
  });
}

void HelicopterController::OnDestroy() {
  if (listening_to_) listening_to_->KeyPressed.RemoveListener(listener_);
}

void HelicopterController::SetEngineForce(float value) {
  const float shown = value < kAirborneIdleForce && !IsOnGround ? kAirborneShownForce : value;
  if (MainRotorController) MainRotorController->SetRotarSpeed(shown * kMainRotorDegreesPerForce);
  if (SubRotorController) SubRotorController->SetRotarSpeed(shown * kSubRotorDegreesPerForce);
  if (!isStart) {
    if (HelicopterSound) HelicopterSound->Play();
    isStart = true;
  }
  if (shown <= 0) {
    if (HelicopterSound) HelicopterSound->Stop();
    isStart = false;
  }
  if (HelicopterSound) HelicopterSound->pitch = std::clamp(shown / kForcePerPitch, 0.0f, kMaxPitch);
  _engineForce = value;
}

void HelicopterController::OnKeyPressed(const std::vector<PressedKeyCode>& codes) {
  if (!ControlPanel) return;
  const ::ControlPanel& input = *ControlPanel;
  const float step = static_cast<float>(engine().time().fixedDeltaTime);
  // Without direction input the steering state drifts back towards the middle by one step.
  const auto centring = [step](float axis) { return axis > 0 ? -step : axis < 0 ? step : 0.0f; };
  float tempX = centring(hMove.x);
  float tempY = centring(hMove.y);
  const float mass = HelicopterModel ? HelicopterModel->mass : 0.0f;
  const auto turn = [&](float sign) {
    if (HelicopterModel)
      HelicopterModel->AddRelativeTorque({0, sign * (turnForcePercent - std::fabs(hMove.y)) * mass, 0});
  };
  // Each code is one pass, and every flag set on the panel acts in each pass (the code itself says only
  // that something is pressed).
  for (std::size_t pass = 0; pass < codes.size(); ++pass) {
    // Engine force moves in steps up to the top (never past it, whatever the start value).
    if (input.IsSpeedup && EngineForce() < kMaxEngineForce)
      SetEngineForce(std::min(EngineForce() + kEngineForceStep, kMaxEngineForce));
    if (input.IsSpeedDown) {
      SetEngineForce(EngineForce() - kEngineForceStep);
      if (EngineForce() < kEngineForceStep) SetEngineForce(IsOnGround ? 0.0f : kEngineForceStep);
    }
    // On the ground, direction and turn input end the pass before they act.
    if (input.IsForward) {
      if (IsOnGround) break;
      tempY = step * speed;
    }
    if (input.IsBack) {
      if (IsOnGround) break;
      tempY = -step * speed;
    }
    if (input.IsLeft) {
      if (IsOnGround) break;
      tempX = -step * speed;
    }
    if (input.IsRight) {
      if (IsOnGround) break;
      tempX = step * speed;
    }
    if (input.IsTurnRight) {
      if (IsOnGround) break;
      turn(1.0f);
    }
    if (input.IsTurnLeft) {
      if (IsOnGround) break;
      turn(-1.0f);
    }
  }
  hMove.x = std::clamp(hMove.x + tempX, -1.0f, 1.0f);
  hMove.y = std::clamp(hMove.y + tempY, -1.0f, 1.0f);
}

float HelicopterController::LiftShare() const {
  const float height = HelicopterModel->transform().position().y;
  // No effective height: lift has faded at any height above the ground.
  if (!(EffectiveHeight > 0)) return height < 0 ? 1.0f : 0.0f;
  return 1.0f - std::clamp(height / EffectiveHeight, 0.0f, 1.0f);
}

void HelicopterController::FixedUpdate() {
  if (isBlast || !HelicopterModel || !ControlPanel) return;
  physics::Rigidbody& body = *HelicopterModel;
  const ::ControlPanel& input = *ControlPanel;
  const float step = static_cast<float>(engine().time().fixedDeltaTime);
  const float mass = body.mass;

  if (input.IsSpeedup || input.IsSpeedDown || IsOnGround) {
    const float share = LiftShare();
    float down_share = share;
    if (input.IsSpeedup) {
      const float up = Lerp(0, EngineForce(), share) * mass;
      body.AddRelativeForce({0, up, 0});
      down_share = up;  // with both held, the force just applied upward is the share of the downward one
    }
    if (input.IsSpeedDown) body.AddRelativeForce({0, -Lerp(0, EngineForce(), down_share) * mass, 0});
  } else {
    body.AddForce({0, step * floatStrength, 0});
  }

  if (input.IsForward && !IsOnGround) body.AddForce({0, step * floatStrength * 2, 0});
  const float x = hMove.x;
  const float target = TurnForce * Lerp(x, x * (turnTiltForcePercent - std::fabs(x)), std::max(0.0f, x));
  hTurn = Lerp(hTurn, target, step * TurnForce);
  body.AddRelativeTorque({0, hTurn * mass, 0});
  body.AddRelativeForce({0, 0, std::max(0.0f, ForwardForce * hMove.y * mass)});
}
