#include <vector>

#include "level/location_damage.h"
#include "mission/gernade_count_handler.h"
#include "platform/engine/ref.h"
#include "platform/shooter/body_part.h"
#include "platform/shooter/enemy_controller.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/weapon_manager.h"
#include "scenes/mission_level_builder.h"
#include "scenes/shooter_tuning.h"

namespace scenes {
namespace {

using G = Gameplay_Script_Handler;

const engine::AudioClip kHeadshotClip{"headshot", 0.6};

// Points the HUD's grenade counter at this level's player whenever the level is switched on.
class GrenadeCounterLink : public engine::Behaviour {
 public:
  engine::Ref<GernadeCountHandler> counter;
  engine::Ref<shooter::WeaponManager> weapons;
  void OnEnable() override {
    if (counter) counter->Ref = weapons;
  }
};

// Each body part of each enemy takes its hits through the game's hit zone instead of the kit's BodyPart.
void AddHitZones(MissionBuild& b, engine::GameObject& enemies) {
  engine::Ref<ui::Text> notice;
  if (engine::GameObject* text = b.canvas.Find("headShotText")) notice = text->GetComponent<ui::Text>();
  for (auto* controller : enemies.GetComponentsInChildren<shooter::EnemyController>(true)) {
    std::vector<shooter::BodyPart*> parts =
        controller->gameObject().GetComponentsInChildren<shooter::BodyPart>(true);
    for (shooter::BodyPart* part : parts) {
      const bool head = part->head;
      engine::GameObject& object = part->gameObject();
      b.engine.Destroy(*part);  // gone at the end of the first frame, before any shot
      auto& zone = object.AddComponent<LocationDamage>();
      zone.AIComponent = controller;
      zone.damageMultiplier = head ? kHitZones.headMultiplier : kHitZones.bodyMultiplier;
      zone.headShotText = notice;
      zone.headShotRange = kHitZones.headshotRange;
      zone.headShotTextSeconds = kHitZones.headshotTextSeconds;
      zone.sloMoTime = kHitZones.sloMoSeconds;
      zone.bulletTimeScale = kHitZones.bulletTimeScale;
      zone.headShotSound = {.volume = kHitZones.headshotVolume,
                            .minDistance = kHitZones.headshotMinDistance,
                            .maxDistance = kHitZones.headshotMaxDistance};
      if (head) {
        zone.headShot = kHeadshotClip;
        zone.sloMoKillChance = kHitZones.sloMoKillChance;
      }
    }
  }
}

// The player's bullet time goes through the controller, which owns the time scale: it slows the world in
// play and gives the state's own scale back when it ends.
void HandBulletTimeToController(G& controller, shooter::FirstPersonPlayer& player) {
  player.timeScaleOwner = [ref = engine::Ref<G>(&controller),
                           self = engine::Ref<shooter::FirstPersonPlayer>(&player)](double scale) {
    if (ref) ref->SetBulletTime(self && self->inSlowMotion() ? scale : 0.0);
  };
}

}  // namespace

void BuildLevelCombat(MissionBuild& b, engine::GameObject& root, const MissionLevelTable&) {
  if (engine::GameObject* enemies = root.Find("Enemies")) AddHitZones(b, *enemies);
  engine::GameObject* fps = root.Find("MainFPS");
  auto* player = fps ? fps->GetComponent<shooter::FirstPersonPlayer>() : nullptr;
  if (!player) return;
  HandBulletTimeToController(b.controller, *player);
  engine::GameObject* counter = b.canvas.Find("gp_3/GernadeCount");
  auto& link = root.AddComponent<GrenadeCounterLink>();
  link.counter = counter ? counter->GetComponent<GernadeCountHandler>() : nullptr;
  link.weapons = player->GetComponent<shooter::WeaponManager>();
}

}  // namespace scenes
