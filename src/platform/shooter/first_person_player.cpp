#include "platform/shooter/first_person_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/weapon_manager.h"

namespace shooter {
namespace {

bool Finite(float value) {
  return std::isfinite(value);
}

float WrapDegrees(float degrees) {
  return std::remainder(degrees, 360.0f);
}

float ClampPitch(float degrees) {
  return std::clamp(degrees, -FirstPersonPlayer::kMaxPitch, FirstPersonPlayer::kMaxPitch);
}

}  // namespace

FirstPersonPlayer::FirstPersonPlayer(PlayerSpec player_spec, float start_yaw)
    : tuning(player_spec),
      yaw_(WrapDegrees(start_yaw)),
      hit_points_(player_spec.hitPoints),
      max_hit_points_(player_spec.hitPoints) {}

// ------------------------------------------------------------------------------------------- hooks

void FirstPersonPlayer::InstallHooks(PlayerHooks* hooks, engine::Component* owner) {
  hooks_ = hooks;
  hooks_owner_ = owner;
  hooks_are_component_ = owner != nullptr;
  // Hooks installed after the mission has started still give the start heading, once.
  if (started_ && !heading_taken_ && hooks_) {
    heading_taken_ = true;
    SetLook(hooks_->StartHeading(), pitch_);
  }
}

PlayerHooks* FirstPersonPlayer::hooks() const {
  if (hooks_are_component_ && !hooks_owner_) return nullptr;
  return hooks_;
}

// ------------------------------------------------------------------------------------------- lifecycle

void FirstPersonPlayer::Awake() {
  input_ = GetComponent<PlayerInput>();
  camera_ = gameObject().Find(kCameraName);
  motor_.feet = transform().position();
  shown_from_ = motor_.feet;
  ApplyLook();
}

void FirstPersonPlayer::Start() {
  started_ = true;
  if (PlayerHooks* h = hooks(); h && !heading_taken_) {
    heading_taken_ = true;
    yaw_ = WrapDegrees(h->StartHeading());
  }
  ApplyLook();
}

void FirstPersonPlayer::Update() {
  TakeFrameCommand();
  const float real_dt = static_cast<float>(engine().time().unscaledDeltaTime);
  if (fade_ != fade_target_) {
    const float step = fade_speed_ * real_dt;
    fade_ =
        fade_ < fade_target_ ? std::min(fade_target_, fade_ + step) : std::max(fade_target_, fade_ - step);
  }
  if (slow_motion_ && engine().time().realtimeSinceStartup >= slow_motion_until_) EndSlowMotion();
}

void FirstPersonPlayer::FixedUpdate() {
  TakeFrameCommand();
  if (dead_) return;
  const physics::PhysicsWorld* world = physics::PhysicsWorld::Of(engine());
  if (!world) {
    if (!warned_no_world_)
      engine().log().Write("FirstPersonPlayer: no physics world in the scene; standing still");
    warned_no_world_ = true;
    return;
  }
  glm::vec2 move = canWalk ? command_.move : glm::vec2(0.0f);
  if (!canWalk) jump_latched_ = false;
  if (!Finite(move.x) || !Finite(move.y)) move = {};
  if (const float length = glm::length(move); length > 1.0f) move /= length;
  const float yaw = glm::radians(yaw_);
  const glm::vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
  const glm::vec3 right{std::cos(yaw), 0.0f, -std::sin(yaw)};
  const float speed = command_.sprint ? tuning.sprintSpeed : tuning.walkSpeed;

  MotorInput input{(right * move.x + forward * move.y) * speed, jump_latched_};
  jump_latched_ = false;                 // a press jumps (or is spent in the air) at one fixed step only
  motor_.feet = transform().position();  // content may have moved the player since the last step
  shown_from_ = motor_.feet;
  motor_ = CharacterMotor::Move(*world, tuning, motor_, input,
                                static_cast<float>(engine().time().fixedDeltaTime), &gameObject());
  transform().SetPosition(motor_.feet);
}

void FirstPersonPlayer::LateUpdate() {
  // The body moves in fixed steps; the eyes are shown as far between the last two steps as the frame is, so
  // that the view glides at any frame rate instead of jumping 50 times a second.
  if (!camera_) return;
  const float along = static_cast<float>(engine().time().fixedStepFraction);
  const glm::vec3 feet = glm::mix(shown_from_, transform().position(), along);
  camera_->transform().SetPosition(feet + glm::vec3(0.0f, tuning.eyeHeight, 0.0f));
}

void FirstPersonPlayer::OnDisable() {
  // Nothing counts the bullet time down while disabled: end it rather than leave the world slowed.
  if (slow_motion_) EndSlowMotion();
}

// ------------------------------------------------------------------------------------------- look and move

// The frame's command is taken once, by the frame's first fixed step or else by Update: the turn is applied
// at once, so the walk in this frame's fixed steps already follows it, and a jump press is kept for the next
// fixed step (a frame may have none).
void FirstPersonPlayer::TakeFrameCommand() {
  const std::uint64_t frame = engine().time().frameCount;
  if (frame == command_frame_) return;
  command_frame_ = frame;
  command_ = input_ && !dead_ ? input_->current() : PlayerCommand{};
  if (command_.jump) jump_latched_ = true;
  const float turn = Finite(command_.yawDegrees) ? command_.yawDegrees : 0.0f;
  float tilt = Finite(command_.pitchDegrees) ? command_.pitchDegrees : 0.0f;
  // The weapons' kick since the last frame lifts the view.
  if (!weapons_) weapons_ = GetComponent<WeaponManager>();
  if (weapons_ && !dead_) tilt += weapons_->TakeRecoil();
  if (turn != 0.0f || tilt != 0.0f) {
    yaw_ = WrapDegrees(yaw_ + turn);
    pitch_ = ClampPitch(pitch_ + tilt);
    ApplyLook();
  }
}

void FirstPersonPlayer::ApplyLook() {
  transform().SetRotation(glm::angleAxis(glm::radians(yaw_), glm::vec3(0.0f, 1.0f, 0.0f)));
  // A positive rotation about x tips the view down; our pitch is positive looking up.
  if (camera_)
    camera_->transform().localRotation = glm::angleAxis(glm::radians(-pitch_), glm::vec3(1.0f, 0.0f, 0.0f));
}

void FirstPersonPlayer::SetLook(float yaw, float pitch) {
  if (Finite(yaw)) yaw_ = WrapDegrees(yaw);
  if (Finite(pitch)) pitch_ = ClampPitch(pitch);
  ApplyLook();
}

void FirstPersonPlayer::Teleport(const glm::vec3& feet) {
  transform().SetPosition(feet);
  shown_from_ = feet;
  motor_ = MotorState{};
  motor_.feet = feet;
}

glm::vec3 FirstPersonPlayer::position() const {
  return transform().position();
}

// ------------------------------------------------------------------------------------------- hit points

void FirstPersonPlayer::SetMaxHitPoints(float value) {
  if (!Finite(value) || value <= 0.0f) {
    engine().log().Write("FirstPersonPlayer: a maximum of hit points must be above 0; kept " +
                         std::to_string(max_hit_points_));
    return;
  }
  const float share = max_hit_points_ > 0.0f ? hit_points_ / max_hit_points_ : 1.0f;
  max_hit_points_ = value;
  hit_points_ = dead_ ? 0.0f : std::clamp(share, 0.0f, 1.0f) * value;
}

void FirstPersonPlayer::ApplyHealthFactor(float factor) {
  if (!Finite(factor) || factor <= 0.0f) {
    engine().log().Write("FirstPersonPlayer: a health factor must be above 0; ignored");
    return;
  }
  max_hit_points_ *= factor;
  hit_points_ *= factor;
}

void FirstPersonPlayer::ApplyDamage(const DamageInfo& damage) {
  if (dead_ || !Finite(damage.amount) || damage.amount <= 0.0f) return;
  const float before = hit_points_;
  hit_points_ = std::max(0.0f, hit_points_ - damage.amount);

  glm::vec3 direction = damage.direction;
  if (glm::length(direction) < 1e-6f && damage.attacker)
    direction = transform().position() - damage.attacker->transform().position();
  const float length = glm::length(direction);
  last_damage_direction_ = length > 1e-6f ? direction / length : glm::vec3(0.0f);
  last_damage_time_ = engine().time().time;
  if (auto* source = GetComponent<engine::AudioSource>(); source && !voice.empty())
    source->PlayOneShot(voice);

  // The game may heal or kill the player inside the hook; only a death it neither spared nor caused is ours.
  PlayerHooks* h = hooks();
  const bool spared = h && h->OnPlayerDamaged(damage.amount, before, hit_points_);
  if (!dead_ && hit_points_ <= 0.0f && !spared) Die();
}

void FirstPersonPlayer::Heal(float amount) {
  if (dead_ || !Finite(amount) || amount <= 0.0f) return;
  hit_points_ = std::min(max_hit_points_, hit_points_ + amount);
}

void FirstPersonPlayer::AddHitPoints(float amount) {
  if (dead_ || !Finite(amount) || amount <= 0.0f) return;
  hit_points_ += amount;
}

void FirstPersonPlayer::Kill() {
  if (dead_) return;
  hit_points_ = 0.0f;
  Die();
}

void FirstPersonPlayer::Die() {
  dead_ = true;  // first, so that a hit arriving from inside the hook finds the player dead
  hit_points_ = 0.0f;
  command_ = {};
  jump_latched_ = false;
  motor_.velocity = {};
  if (PlayerHooks* h = hooks()) h->OnPlayerDied();
}

// ------------------------------------------------------------------------------------------- the screen

void FirstPersonPlayer::FadeTo(float target, float seconds) {
  fade_target_ = Finite(target) ? std::clamp(target, 0.0f, 1.0f) : fade_target_;
  if (!Finite(seconds) || seconds <= 0.0f) {
    fade_ = fade_target_;
    fade_speed_ = 0.0f;
    return;
  }
  fade_speed_ = std::abs(fade_target_ - fade_) / seconds;
}

void FirstPersonPlayer::SlowMotion(float scale, float seconds) {
  if (!Finite(scale) || scale <= 0.0f || !Finite(seconds) || seconds <= 0.0f) return;
  // A second bullet time while one runs extends it and still goes back to the scale from before the first.
  if (!slow_motion_) slow_motion_restore_ = engine().time().timeScale;
  slow_motion_ = true;
  slow_motion_scale_ = scale;
  slow_motion_until_ = engine().time().realtimeSinceStartup + seconds;
  SetTimeScale(scale);
}

void FirstPersonPlayer::EndSlowMotion() {
  slow_motion_ = false;
  if (timeScaleOwner)
    timeScaleOwner(slow_motion_restore_);
  else if (engine().time().timeScale == slow_motion_scale_)  // unless someone else (a pause) has changed it
    engine().time().timeScale = slow_motion_restore_;
}

void FirstPersonPlayer::SetTimeScale(double scale) {
  if (timeScaleOwner)
    timeScaleOwner(scale);
  else
    engine().time().timeScale = scale;
}

// ------------------------------------------------------------------------------------------- the object

engine::Blueprint PlayerBlueprint(const PlayerSpec& tuning, glm::vec3 feet, float yaw) {
  engine::Blueprint camera{
      .name = FirstPersonPlayer::kCameraName,
      .position = {0.0f, tuning.eyeHeight, 0.0f},
      .components = {[](engine::GameObject& o) { o.AddComponent<render::Camera>(); }},
  };
  return {
      .name = "Player",
      .tag = "Player",
      .position = feet,
      .euler = {0.0f, yaw, 0.0f},
      .components = {
          [](engine::GameObject& o) { o.AddComponent<PlayerInput>(); },
          [tuning, yaw](engine::GameObject& o) { o.AddComponent<FirstPersonPlayer>(tuning, yaw); },
          [](engine::GameObject& o) { o.AddComponent<engine::AudioSource>(); },
          [tuning](engine::GameObject& o) {
            auto& capsule = o.AddComponent<physics::CapsuleCollider>();
            capsule.radius = tuning.radius;
            capsule.height = tuning.height;
            capsule.center = {0.0f, 0.5f * tuning.height, 0.0f};
            capsule.filter = physics::DefaultFilter(physics::kPlayer);
          },
          [](engine::GameObject& o) {
            // Moved by the motor through the transform; the body is there to be hit and to touch
            // triggers.
            auto& body = o.AddComponent<physics::Rigidbody>();
            body.isKinematic = true;
            body.useGravity = false;
            body.freezeRotation = true;
          },
      },
      .children = {camera},
  };
}

}  // namespace shooter
