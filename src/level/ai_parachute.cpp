/*
 * Takes an enemy from hanging, held kinematic, to falling under physics, and ends in landed_ or
 * dead_, whichever comes first; each rules out the other. OnEnable starts the timed release,
 * Update watches the height, and the death listener turns the descent into a free fall.
 */
#include "level/ai_parachute.h"

#include "mission/gameplay_script_handler.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/enemy_controller.h"
#include "platform/shooter/enemy_health.h"
#include "platform/ui/shown.h"

void AIParachute::Awake() {
  if (auto* health = GetComponent<shooter::EnemyHealth>())
    health->AddDeathListener([self = engine::Ref<AIParachute>(this)](shooter::EnemyHealth&) {
      if (self) self->OnKilled();
    });
}

void AIParachute::OnEnable() {
  // A finished descent is not repeated when the object is switched on again; an interrupted one
  // starts over with the hang.
  if (landed_ || dead_) return;
  rigidbody = GetComponent<physics::Rigidbody>();
  if (auto* ai = GetComponent<shooter::EnemyController>()) {
    ai->SetEnabled(false);
    ai->MarkAsSpawned();
  }
  if (rigidbody) Hold();
  ui::SetShown(parachuteObject, true);
  descent_ = StartCoroutine(DelayedRigidBodyManager());
}

void AIParachute::OnDisable() {
  // Switched off on the way down, it is out of the descent: it fails nothing while it is away.
  StopCoroutine(descent_);
  checkForGround = false;
}

engine::Routine AIParachute::DelayedRigidBodyManager() {
  co_await engine::WaitForSecondsRealtime(kHangSeconds);
  // Without a body, or once dead, there is nothing to release.
  if (!rigidbody || dead_) co_return;
  rigidbody->mass = kMass;
  rigidbody->drag = kDrag;
  rigidbody->useGravity = true;
  rigidbody->isKinematic = false;
  checkForGround = true;
}

void AIParachute::Update() {
  const float height = transform().position().y;
  // The watch is off until the release, so an enemy hanging below ground height fails nothing yet.
  if (checkForGround && height < kGroundHeight) {
    Hold();
    ui::SetShown(parachuteObject, false);
    checkForGround = false;
    landed_ = true;
    if (Gameplay_Script_Handler::gsh) Gameplay_Script_Handler::gsh->MissionFailed();
    return;
  }
  // A body shot down comes to rest where it meets the ground (its shapes do not hold it up).
  if (dead_ && rigidbody && !rigidbody->isKinematic && height <= kGroundHeight) {
    Hold();
    glm::vec3 at = transform().position();
    at.y = kGroundHeight;
    transform().SetPosition(at);
  }
}

void AIParachute::OnKilled() {
  if (landed_ || dead_) return;
  dead_ = true;
  checkForGround = false;
  StopCoroutine(descent_);
  ui::SetShown(parachuteObject, false);
  // A body already at or below the ground stays held instead of falling through it.
  if (!rigidbody || transform().position().y <= kGroundHeight) return;
  rigidbody->mass = kMass;
  // Without drag the body drops faster than it did under the canopy.
  rigidbody->drag = 0.0f;
  rigidbody->useGravity = true;
  rigidbody->isKinematic = false;
}

void AIParachute::Hold() {
  if (!rigidbody) return;
  rigidbody->isKinematic = true;
  rigidbody->SetVelocity(glm::vec3(0.0f));
}
