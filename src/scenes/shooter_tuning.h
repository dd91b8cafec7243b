#pragma once

#include <vector>

#include "platform/shooter/tuning.h"

// Every number of the shooter kit: weapons, grenades, the player's body and the enemies. Designers tune the
// game here; the kit itself holds none of these values.
namespace scenes {

inline std::vector<shooter::WeaponSpec> WeaponTable() {
  using W = shooter::WeaponSpec;
  return {
      W{.slot = 1, .name = "Knife", .damage = 55, .fireInterval = 0.45f, .clipSize = 0, .startSpare = 0,
        .maxSpare = 0, .reloadSeconds = 0, .range = 1.8f, .spreadDegrees = 0, .moveSpreadDegrees = 0,
        .pellets = 1, .melee = true, .automatic = false, .recoilDegrees = 0},
      W{.slot = 2, .name = "Pistol", .damage = 24, .fireInterval = 0.22f, .clipSize = 12, .startSpare = 60,
        .maxSpare = 180, .reloadSeconds = 1.2f, .range = 60, .spreadDegrees = 0.6f, .moveSpreadDegrees = 1.5f,
        .pellets = 1, .melee = false, .automatic = false, .recoilDegrees = 1.2f},
      W{.slot = 3, .name = "Shotgun", .damage = 11, .fireInterval = 0.85f, .clipSize = 6, .startSpare = 24,
        .maxSpare = 72, .reloadSeconds = 2.2f, .range = 30, .spreadDegrees = 4.5f, .moveSpreadDegrees = 2.0f,
        .pellets = 9, .melee = false, .automatic = false, .recoilDegrees = 4.0f},
      W{.slot = 4, .name = "MP5", .damage = 14, .fireInterval = 0.075f, .clipSize = 30, .startSpare = 120,
        .maxSpare = 300, .reloadSeconds = 1.8f, .range = 70, .spreadDegrees = 1.4f, .moveSpreadDegrees = 2.0f,
        .pellets = 1, .melee = false, .automatic = true, .recoilDegrees = 0.6f},
      W{.slot = 5, .name = "AK47", .damage = 22, .fireInterval = 0.1f, .clipSize = 30, .startSpare = 120,
        .maxSpare = 300, .reloadSeconds = 2.1f, .range = 120, .spreadDegrees = 1.2f, .moveSpreadDegrees = 2.5f,
        .pellets = 1, .melee = false, .automatic = true, .recoilDegrees = 1.0f},
      W{.slot = 6, .name = "M4", .damage = 20, .fireInterval = 0.085f, .clipSize = 30, .startSpare = 150,
        .maxSpare = 300, .reloadSeconds = 1.9f, .range = 130, .spreadDegrees = 0.9f, .moveSpreadDegrees = 2.0f,
        .pellets = 1, .melee = false, .automatic = true, .recoilDegrees = 0.8f},
      W{.slot = 7, .name = "Sniper", .damage = 120, .fireInterval = 1.3f, .clipSize = 5, .startSpare = 20,
        .maxSpare = 60, .reloadSeconds = 2.6f, .range = 300, .spreadDegrees = 0.05f, .moveSpreadDegrees = 4.0f,
        .pellets = 1, .melee = false, .automatic = false, .recoilDegrees = 3.0f, .zoomFieldOfView = 20},
      W{.slot = 8, .name = "MachineGun", .damage = 26, .fireInterval = 0.07f, .clipSize = 100, .startSpare = 200,
        .maxSpare = 400, .reloadSeconds = 3.5f, .range = 110, .spreadDegrees = 2.2f, .moveSpreadDegrees = 3.5f,
        .pellets = 1, .melee = false, .automatic = true, .recoilDegrees = 0.7f},
      W{.slot = 10, .name = "Grenade", .damage = 0, .fireInterval = 1.0f, .clipSize = 1, .startSpare = 2,
        .maxSpare = 10, .reloadSeconds = 0, .range = 0, .spreadDegrees = 0, .moveSpreadDegrees = 0,
        .pellets = 0, .melee = false, .automatic = false, .recoilDegrees = 0},
  };
}

inline constexpr shooter::GrenadeSpec kGrenade{
    .fuseSeconds = 2.5f, .throwSpeed = 15.0f, .radius = 7.0f, .damage = 160.0f, .mass = 0.4f};

inline constexpr shooter::PlayerSpec kPlayer{.hitPoints = 100,
                                             .walkSpeed = 4.5f,
                                             .sprintSpeed = 7.0f,
                                             .jumpHeight = 1.1f,
                                             .radius = 0.35f,
                                             .height = 1.8f,
                                             .eyeHeight = 1.6f,
                                             .stepHeight = 0.35f,
                                             .maxSlopeDegrees = 45,
                                             .gravity = 20};

// The ordinary soldier of both campaigns: slow to react and a poor shot at range, so a player who moves
// and uses cover wins.
inline constexpr shooter::EnemySpec kSoldier{.hitPoints = 100,
                                             .walkSpeed = 1.8f,
                                             .runSpeed = 3.8f,
                                             .sightRange = 40,
                                             .sightFovDegrees = 120,
                                             .sightInterval = 0.1f,
                                             .reactionSeconds = 0.7f,
                                             .accuracy = 0.35f,
                                             .turnRateDegrees = 160,
                                             .attackRange = 25,
                                             .damagePerShot = 5,
                                             .fireInterval = 0.9f,
                                             .headMultiplier = 3,
                                             .bodyMultiplier = 1,
                                             .hearingRange = 25,
                                             .radius = 0.35f,
                                             .height = 1.8f};

// The mission's hit zones on every enemy: what a player's hit on each part is worth, and the headshot.
struct HitZoneTuning {
  float headMultiplier;   // a player's hit on the head
  float bodyMultiplier;   // a player's hit on the body
  float headshotRange;    // a kill from this far or further is no headshot
  float sloMoKillChance;  // of bullet time on a headshot, 0 to 1
  float sloMoSeconds;     // real seconds of bullet time
  float bulletTimeScale;  // the time scale of bullet time
  float headshotVolume;   // the headshot sound, heard from the head
  float headshotMinDistance;
  float headshotMaxDistance;
  float headshotTextSeconds;  // how long "HEADSHOT!" shows
};

inline constexpr HitZoneTuning kHitZones{.headMultiplier = kSoldier.headMultiplier,
                                         .bodyMultiplier = kSoldier.bodyMultiplier,
                                         .headshotRange = 15.0f,
                                         .sloMoKillChance = 0.35f,
                                         .sloMoSeconds = 0.9f,
                                         .bulletTimeScale = 0.3f,
                                         .headshotVolume = 0.6f,
                                         .headshotMinDistance = 1.0f,
                                         .headshotMaxDistance = 500.0f,
                                         .headshotTextSeconds = 1.5f};

}  // namespace scenes
