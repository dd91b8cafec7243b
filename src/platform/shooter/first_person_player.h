#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/engine/blueprint.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/shooter/character_motor.h"
#include "platform/shooter/damage.h"
#include "platform/shooter/player_command.h"
#include "platform/shooter/player_hooks.h"
#include "platform/shooter/tuning.h"

namespace engine {
class GameObject;
}

namespace shooter {

class PlayerInput;
class WeaponManager;

// The player on the mission: reads its PlayerInput each frame, turns (yaw on this object, pitch on the
// child "FirstPersonCamera"), walks with the character motor each fixed step, and keeps the hit points. It
// also holds what the screen shows of the player's state: the fade, the bullet time, the last hit's
// direction. The look of a frame is applied when its command is first read (by the frame's first fixed step,
// which runs before Update, or else by Update), so the walk of that frame already follows the turn.
class FirstPersonPlayer : public engine::Behaviour, public Damageable {
 public:
  static constexpr float kMaxPitch = 85.0f;
  static constexpr const char* kCameraName = "FirstPersonCamera";

  explicit FirstPersonPlayer(PlayerSpec player_spec = {}, float start_yaw = 0.0f);

  PlayerSpec tuning;
  engine::AudioClip voice;  // the character's cry when hurt, through the object's AudioSource
  // Who sets the time scale for bullet time (the mission state, which owns it); unset, it is set directly.
  std::function<void(double)> timeScaleOwner;
  // Cleared at a fixed post: the player still turns and fires, but neither walks nor jumps.
  bool canWalk = true;

  // --- the game's hooks
  // For a hooks object that outlives the player (or is cleared with SetHooks(nullptr) first).
  void SetHooks(PlayerHooks* hooks) { InstallHooks(hooks, nullptr); }
  // For a game component: held by reference, so that it is ignored once its object is gone.
  template <class T>
  requires std::is_base_of_v<engine::Component, T> && std::is_base_of_v<PlayerHooks, T>
  void SetHooks(T& component) { InstallHooks(&component, static_cast<engine::Component*>(&component)); }

  // --- hit points
  float hitPoints() const { return hit_points_; }
  float maxHitPoints() const { return max_hit_points_; }
  // A new maximum; the current hit points keep their share of it (a full player stays full).
  void SetMaxHitPoints(float value);
  // Maximum and current hit points multiplied (the character's health at set-up).
  void ApplyHealthFactor(float factor);
  void ApplyDamage(const DamageInfo& damage) override;
  bool dead() const override { return dead_; }
  // Up to the maximum; nothing for a dead player.
  void Heal(float amount);
  // Past the maximum too (an energy drink, a revive); nothing for a dead player.
  void AddHitPoints(float amount);
  // Dies now (a revive offer turned down), unless already dead.
  void Kill();
  // The travel direction of the last hit (unit length, or zero) and the game time it landed (negative: never
  // hit), for the damage indicator on the screen's edge.
  glm::vec3 lastDamageDirection() const { return last_damage_direction_; }
  double lastDamageTime() const { return last_damage_time_; }

  // --- the screen
  // Fades the screen (0 clear, 1 black) towards `target` over `seconds` of real time.
  void FadeTo(float target, float seconds);
  float fade() const { return fade_; }
  // Bullet time: the time scale becomes `scale` for `seconds` of real time, then goes back to what it was.
  void SlowMotion(float scale, float seconds);
  bool inSlowMotion() const { return slow_motion_; }

  // --- where the player is and looks
  glm::vec3 position() const;  // the feet
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }  // positive looks up
  bool grounded() const { return motor_.grounded; }
  glm::vec3 velocity() const { return motor_.velocity; }
  const MotorState& motor() const { return motor_; }
  // Looks that way at once (the console's look, a cutscene's end); pitch is clamped.
  void SetLook(float yaw, float pitch);
  // Puts the feet there, at rest.
  void Teleport(const glm::vec3& feet);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void InstallHooks(PlayerHooks* hooks, engine::Component* owner);
  PlayerHooks* hooks() const;
  void TakeFrameCommand();
  void ApplyLook();
  void Die();
  void SetTimeScale(double scale);
  void EndSlowMotion();

  PlayerHooks* hooks_ = nullptr;
  engine::Ref<engine::Component> hooks_owner_;  // when the hooks are a component
  bool hooks_are_component_ = false;
  bool heading_taken_ = false;
  engine::Ref<PlayerInput> input_;
  engine::Ref<WeaponManager> weapons_;  // looked up when first needed (it may be added after the player)
  engine::Ref<engine::GameObject> camera_;

  PlayerCommand command_;
  std::uint64_t command_frame_ = 0;
  bool jump_latched_ = false;  // a press waiting for the next fixed step
  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  MotorState motor_;
  glm::vec3 shown_from_{0.0f};  // the feet before the last fixed step, where the view glides from
  bool started_ = false;
  bool warned_no_world_ = false;

  float hit_points_ = 0.0f;
  float max_hit_points_ = 0.0f;
  bool dead_ = false;
  glm::vec3 last_damage_direction_{0.0f};
  double last_damage_time_ = -1.0;

  float fade_ = 0.0f;
  float fade_target_ = 0.0f;
  float fade_speed_ = 0.0f;  // per second of real time

  bool slow_motion_ = false;
  double slow_motion_scale_ = 1.0;
  double slow_motion_restore_ = 1.0;
  double slow_motion_until_ = 0.0;  // realtime since start-up
};

// The player object: tag "Player", its PlayerInput and FirstPersonPlayer, an AudioSource for the voice, a
// kinematic capsule in the player's collision group (enemy shots and sight hit it, the player's own shots
// pass through it), and the child "FirstPersonCamera" at eye height.
engine::Blueprint PlayerBlueprint(const PlayerSpec& tuning, glm::vec3 feet, float yaw);

}  // namespace shooter
