#pragma once

#include <string>

namespace shooter {

// The numbers of the kit. The kit holds no values of its own: the game's content table fills these
// (src/scenes/shooter_tuning.h).

struct WeaponSpec {
  int slot = 0;  // 1 knife, 2 pistol, 3 shotgun, 4 MP5, 5 AK47, 6 M4, 7 sniper rifle, 10 grenade
  std::string name;
  float damage = 10.0f;       // per ray (per pellet)
  float fireInterval = 0.2f;  // seconds between shots while the trigger is held
  int clipSize = 10;          // rounds in a full clip (grenades: 1)
  int startSpare = 30;        // spare rounds when the weapon is granted
  int maxSpare = 300;
  float reloadSeconds = 1.5f;
  float range = 100.0f;            // metres a ray reaches (the knife: its reach)
  float spreadDegrees = 1.0f;      // cone half-angle of a ray at rest
  float moveSpreadDegrees = 2.0f;  // added while moving
  int pellets = 1;                 // rays per shot (a shotgun fires several)
  bool melee = false;              // the knife: a short-range hit, no ammunition
  bool automatic = true;           // keeps firing while held; otherwise one shot a press
  float recoilDegrees = 1.0f;      // view kick per shot
  float zoomFieldOfView = 0.0f;    // the sniper rifle's scope (0: none)
};

struct GrenadeSpec {
  float fuseSeconds = 3.0f;
  float throwSpeed = 14.0f;  // metres per second along the view, plus a little up
  float radius = 6.0f;       // damage reaches this far
  float damage = 150.0f;     // at the centre, falling off linearly to 0 at the radius
  float mass = 0.4f;
  float upSpeed = 3.0f;      // metres per second added upwards to the throw, so it arcs
  float bodyRadius = 0.07f;  // the ball that flies and bounces
};

struct PlayerSpec {
  float hitPoints = 100.0f;
  float walkSpeed = 4.5f;  // metres per second
  float sprintSpeed = 7.0f;
  float jumpHeight = 1.1f;  // metres
  float radius = 0.35f;     // the capsule
  float height = 1.8f;
  float eyeHeight = 1.6f;    // camera above the feet
  float stepHeight = 0.35f;  // ledges the player walks up
  float maxSlopeDegrees = 45.0f;
  float gravity = 20.0f;             // metres per second squared while falling (snappier than 9.81)
  float groundAcceleration = 60.0f;  // metres per second squared towards the wished velocity on the ground
  float airAcceleration = 8.0f;      // the little steering left in the air
};

struct EnemySpec {
  float hitPoints = 100.0f;
  float walkSpeed = 2.0f;
  float runSpeed = 4.0f;
  float sightRange = 40.0f;
  float sightFovDegrees = 120.0f;  // full cone
  float sightInterval = 0.1f;      // seconds between sight tests
  float reactionSeconds = 0.6f;    // from first sight to the first shot
  float accuracy = 0.35f;          // chance that a shot at 10 m hits; falls with distance
  float turnRateDegrees = 180.0f;  // per second
  float attackRange = 25.0f;       // starts shooting within this distance
  float damagePerShot = 6.0f;
  float fireInterval = 0.8f;
  float headMultiplier = 3.0f;
  float bodyMultiplier = 1.0f;
  float hearingRange = 25.0f;  // a player's shot this close alerts
  float radius = 0.35f;
  float height = 1.8f;
};

}  // namespace shooter
