#pragma once

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/shooter/clip_at_point.h"
#include "platform/shooter/damage.h"
#include "platform/ui/widgets.h"

namespace shooter {
class EnemyController;
class EnemyHealth;
}  // namespace shooter

// The hit zone on one body part of an enemy ("Head", "Body"), in place of the kit's BodyPart. Every shot
// that strikes the part comes here; the damage goes on to the enemy's hit points, a player's hit times the
// part's multiplier. A player's kill on a part with a headshot clip (the head) from closer than
// headShotRange, not by an explosion, is announced once: the clip from the head, the "HEADSHOT!" notice for
// headShotTextSeconds, and with sloMoKillChance the player's bullet time. A living enemy's part stops
// meeting the parts of a dead one at their first touch.
class LocationDamage : public engine::Behaviour, public shooter::ShotReceiver {
 public:
  // The enemy's AI component; its object holds the enemy's hit points.
  engine::Ref<shooter::EnemyController> AIComponent;
  float damageMultiplier = 1.0f;
  engine::AudioClip headShot;  // set on the parts that count as the head
  engine::Ref<ui::Text> headShotText;
  bool headShotState = false;  // this part's headshot has been announced; cleared when it is enabled
  float sloMoKillChance = 0.0f;
  float sloMoTime = 0.9f;  // real seconds
  float bulletTimeScale = 0.3f;
  float headShotRange = 15.0f;
  float headShotTextSeconds = 1.5f;
  shooter::PointSound headShotSound{.volume = 0.6f, .minDistance = 1.0f, .maxDistance = 500.0f};

  // Damage to the enemy through this part, from `attacker` standing at `attackerPos`.
  void ApplyDamage(float damage, const glm::vec3& attackDir, const glm::vec3& attackerPos,
                   engine::GameObject* attacker, bool isPlayer, bool isExplosion);
  // Shows the headshot notice for a while (scaled time).
  engine::Routine Headshottext();
  // The enemy has hit points and is not dead.
  bool enemyAlive() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnShot(const shooter::ShotHit& hit) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  shooter::EnemyHealth* health() const;
  void Apply(float damage, shooter::DamageKind kind, const glm::vec3& attackDir, const glm::vec3& attackerPos,
             engine::GameObject* attacker, bool isPlayer);
  void AnnounceHeadshot(engine::GameObject* attacker);

  bool notice_shown_ = false;  // this part's routine shows the notice now
};
