// The normal campaign, levels 1 to 5: a training base, a supply depot, a farmstead, an ammunition dump and
// a radar station on a hill. The player comes in from the south, facing north.
#include "scenes/levels/level_pieces.h"
#include "scenes/levels/normal_levels.h"

namespace scenes::normal {

using namespace pieces;

MissionLevelTable TrainingBase() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "TrainingBase";
  AddYard(t, {-20, -30}, {20, 30}, 3, kConcrete);
  // The practice range south of the base, walled off from it: the player starts here with the knife,
  // takes a practice weapon and knocks down the three pop-up targets along the north wall.
  AddWall(t, "RangeNorth", {-12, -38}, {12, -38}, 3, 0.4f, kConcrete);
  AddWall(t, "RangeSouth", {-12, -58}, {12, -58}, 3, 0.4f, kConcrete);
  AddWall(t, "RangeEast", {12, -58}, {12, -38}, 3, 0.4f, kConcrete);
  AddWall(t, "RangeWest", {-12, -58}, {-12, -38}, 3, 0.4f, kConcrete);
  AddSandbags(t, "RangeBagsWest", {-11, -46}, {-7, -46});
  AddSandbags(t, "RangeBagsEast", {7, -46}, {11, -46});
  AddBox(t, "RangeCrate", {9, -55}, {1.2f, 1.2f, 1.2f}, kCrate, 15);
  t.groundSize = {130, 130};
  // The base: barracks, a guard hut, sandbags and crates.
  AddBuilding(t, "Barracks", {10, 19}, {12, 7}, 3.2f, {{Side::South, 0, 2}}, kBrick, &kRoof);
  AddBuilding(t, "GuardHut", {-12, 21}, {4, 4}, 2.6f, {{Side::East, 0, 1.6f}}, kConcrete, &kRoof);
  AddSandbags(t, "BagsWest", {-9, 4}, {-4, 4});
  AddSandbags(t, "BagsEast", {3, 3}, {8, 3});
  AddBox(t, "Crate1", {-17, 5}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "Crate2", {15, 5}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "Crate3", {16.3f, 6.2f}, {1.2f, 1.2f, 1.2f}, kCrate, 20);
  AddBox(t, "Crate4", {3, -11}, {1.2f, 1.2f, 1.2f}, kCrate, 10);

  t.playerStart = OnGround(0, -54);
  t.playerYaw = 0;
  // Only the knife: the range hands out the practice weapon, the base the pistol.
  t.ownedSlots = {1};
  t.waypoints = {
      OnGround(0, -26),      // 0 where the range sends the player
      OnGround(0, -15),      // 1
      OnGround(-13, -17),    // 2
      OnGround(-3, -5),      // 3
      OnGround(12, -5),      // 4
      OnGround(-13, 0),      // 5
      OnGround(-6, 12),      // 6
      OnGround(10, 12),      // 7 before the barracks door
      OnGround(0, 20),       // 8
      OnGround(-6, 26),      // 9
      OnGround(-16, 12),     // 10
      OnGround(18, 12),      // 11
      OnGround(18, 26),      // 12
      OnGround(8, 26),       // 13
      OnGround(10, 18.5f),   // 14 in the barracks
      OnGround(-12, 16.5f),  // 15
      OnGround(-12, 21),     // 16 in the guard hut
      OnGround(-8, 21),      // 17 at its door
      OnGround(0, 6),        // 18
      OnGround(0, -54),      // 19 the range: the start
      OnGround(0, -50),      // 20 the practice weapons
      OnGround(-4, -50),     // 21
      OnGround(4, -50),      // 22
      OnGround(0, -44),      // 23 the firing line
  };
  ConnectWaypoints(t, 26);
  AddGuard(t, 6, 180);
  AddGuard(t, 7, 190);
  AddPatrol(t, {8, 13});

  PracticeRange range;
  range.weapons = {{"gun", OnGround(-4, -50)}, {"ak47", OnGround(4, -50)}};
  range.targets = {{OnGround(-6, -40.5f), 180}, {OnGround(0, -40.5f), 180}, {OnGround(6, -40.5f), 180}};
  range.basePosition = OnGround(0, -26);
  range.baseYaw = 0;
  level.range = range;
  level.pickupCounterFirst = true;
  // The pistol waits just inside the base; two health packs and, deep in the barracks, an energy drink.
  level.pickups = {{PickupKind::Gun, OnGround(0, -22)},
                   {PickupKind::Health, OnGround(-13, 0)},
                   {PickupKind::Health, OnGround(12, -5)},
                   {PickupKind::EnergyDrink, OnGround(14.5f, 21)}};

  level.objective = "Training day: take a practice weapon and knock down the three targets";
  level.objective2 = "Then pick up your pistol and clear the 3 enemies in the base";
  level.picture = "briefing_training_base";
  return level;
}

MissionLevelTable SupplyDepot() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "SupplyDepot";
  AddYard(t, {-30, -30}, {30, 30}, 2.5f, kFence);
  AddBuilding(t, "WarehouseA", {-15, 12}, {14, 8}, 4, {{Side::South, 0, 3.6f}, {Side::North, 3, 2.4f}},
              kSteel, &kRoof);
  AddBuilding(t, "WarehouseB", {15, -8}, {12, 8}, 4, {{Side::West, 0, 3}}, kSteel, &kRoof);
  const glm::vec3 container{2.4f, 2.6f, 6};
  AddBox(t, "Container1", {6, 16}, container, kContainer);
  AddBox(t, "Container2", {10.5f, 16}, container, kContainer);
  AddBox(t, "Container3", {18, 20}, container, kContainer, 90);
  AddBox(t, "Container4", {-18, -12}, container, kContainer, 90);
  AddBox(t, "Container5", {-10, -18}, container, kContainer);
  AddBox(t, "Container6", {2, -2}, container, kContainer, 30);
  AddBox(t, "Crate1", {-3, 22}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "Crate2", {-1.7f, 22.4f}, {1.2f, 1.2f, 1.2f}, kCrate, 15);
  AddBox(t, "Crate3", {24, 2}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "Crate4", {5, -20}, {1.2f, 1.2f, 1.2f}, kCrate, 30);
  AddSandbags(t, "Bags", {-24, 4}, {-19, 4});

  t.playerStart = OnGround(0, -26);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -26),     // 0 the start
      OnGround(0, -16),     // 1
      OnGround(-14, -18),   // 2 a case behind the containers
      OnGround(-14.5f, 4),  // 3 before warehouse A
      OnGround(-14, 12),    // 4 in warehouse A
      OnGround(-19, 12),    // 5 a case in warehouse A
      OnGround(-12, 19),    // 6 at its back door
      OnGround(-26, 26),    // 7 a case in the north-west corner
      OnGround(0, 26),      // 8 a case by the north fence
      OnGround(-4, 16),     // 9
      OnGround(8.25f, 16),  // 10 a case between the containers
      OnGround(8.25f, 23),  // 11
      OnGround(18, 25),     // 12
      OnGround(26, 12),     // 13 a case by the east fence
      OnGround(26, -26),    // 14 a case in the south-east corner
      OnGround(5, -8),      // 15 before warehouse B
      OnGround(17, -8),     // 16 a case in warehouse B
      OnGround(-2, 7),      // 17
      OnGround(18, 4),      // 18
      OnGround(26, -8),     // 19
      OnGround(-26, 0),     // 20
      OnGround(-6, -9),     // 21
      OnGround(-26, -20),   // 22
  };
  ConnectWaypoints(t, 26);
  AddPatrol(t, {17, 9, 11, 18});
  AddGuard(t, 12, 200);
  level.countedEnemies = 0;
  for (int node : {5, 16, 10, 7, 14, 2, 8, 13}) level.props.push_back(ItemOver(t, node));

  // The AK47 lies by the first containers.
  level.pickups = {{PickupKind::Gun, t.waypoints[21]}};
  level.objective = "Recover the 8 supply cases hidden around the depot";
  level.objective2 = "Two sentries still walk the yard: deal with them or stay out of sight";
  level.picture = "briefing_supply_depot";
  return level;
}

MissionLevelTable Farmstead() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "Farmstead";
  AddYard(t, {-25, -25}, {25, 30}, 2.2f, kTimber);
  AddBuilding(t, "Farmhouse", {-11, 15}, {10, 8}, 3.5f, {{Side::South, 2, 1.8f}, {Side::East, 0, 1.6f}},
              kBrick, &kRoof);
  AddBuilding(t, "Barn", {12, 17}, {12, 10}, 5, {{Side::South, 0, 4}, {Side::West, -2, 2}}, kTimber, &kRoof);
  const glm::vec3 bale{1.6f, 1.2f, 1.2f};
  AddBox(t, "Hay1", {-1, 5}, bale, kHay);
  AddBox(t, "Hay2", {1.2f, 5.5f}, bale, kHay, 20);
  AddBox(t, "Hay3", {8, 3}, bale, kHay, 90);
  AddBox(t, "Hay4", {-17, 2}, bale, kHay);
  AddBox(t, "Hay5", {19, 5}, bale, kHay, 70);
  AddWall(t, "StoneWallWest", {-25, -4}, {-13, -4}, 1.1f, 0.5f, kConcrete);
  AddWall(t, "StoneWallEast", {4, -6}, {12, -6}, 1.1f, 0.5f, kConcrete);
  AddBox(t, "Tractor", {-7, -12}, {2.2f, 2.2f, 3.5f}, kSteel, 15);
  AddBox(t, "Trough", {16, -1}, {3, 0.8f, 1}, kConcrete);

  t.playerStart = OnGround(0, -21);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -21),    // 0 the start
      OnGround(0, -12),    // 1
      OnGround(-15, -12),  // 2
      OnGround(-10, -1),   // 3
      OnGround(-20, 6),    // 4
      OnGround(-20, 25),   // 5
      OnGround(-9, 7.5f),  // 6 before the farmhouse door
      OnGround(-9, 15),    // 7 in the farmhouse
      OnGround(-3, 15),    // 8 at its side door
      OnGround(0, 8.5f),   // 9 behind the hay
      OnGround(12, 8),     // 10 before the barn door
      OnGround(12, 18),    // 11 in the barn
      OnGround(3, 15),     // 12 at its side door
      OnGround(8, 15),     // 13 in the barn, by that door
      OnGround(18, 9),     // 14
      OnGround(22, 25),    // 15
      OnGround(0, 26),     // 16
      OnGround(14, -14),   // 17
      OnGround(21, -8),    // 18
      OnGround(-4, 3),     // 19
  };
  ConnectWaypoints(t, 26);
  AddGuard(t, 7, 180);
  AddGuard(t, 11, 180);
  AddGuard(t, 9, 180);
  AddPatrol(t, {4, 5});
  AddGuard(t, 14, 200);

  // The shotgun waits on the way in; the crate by the south wall holds a grenade.
  level.pickups = {{PickupKind::Gun, t.waypoints[1]}};
  level.crates = {{OnGround(7, -15), 0, PickupKind::Grenade}};
  level.objective = "Take the farmstead: eliminate all 5 enemies";
  level.objective2 = "They hold the farmhouse and the barn; the hay bales give cover in the yard";
  level.picture = "briefing_farmstead";
  return level;
}

MissionLevelTable AmmunitionDump() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "AmmunitionDump";
  AddYard(t, {-30, -30}, {30, 35}, 3, kConcrete);
  AddBuilding(t, "BunkerWest", {-15, 18}, {8, 6}, 2.6f, {{Side::South, 0, 2}}, kConcrete, &kRoof);
  AddBuilding(t, "BunkerEast", {15, 18}, {8, 6}, 2.6f, {{Side::South, 0, 2}}, kConcrete, &kRoof);
  AddBox(t, "AmmoContainer", {0, 20}, {2.4f, 2.6f, 6}, kContainer, 90);
  AddBox(t, "AmmoStack", {0, 14}, {2, 1.2f, 2}, kCrate);
  AddBox(t, "AmmoCrate", {-2.3f, 14.4f}, {1.2f, 1.2f, 1.2f}, kCrate, 20);
  AddSandbags(t, "BagsWest", {-6, 6}, {-1.2f, 6});
  AddSandbags(t, "BagsEast", {1.2f, 6}, {6, 6});
  AddSandbags(t, "NestWest", {-12, 0}, {-8, 3});
  AddSandbags(t, "NestEast", {8, 3}, {12, 0});
  AddWall(t, "BarrierWest", {-20, -8}, {-12, -8}, 1, 0.6f, kConcrete);
  AddWall(t, "BarrierEast", {12, -8}, {20, -8}, 1, 0.6f, kConcrete);
  AddBox(t, "FuelTankWest", {-22, -18}, {3, 3, 3}, kSteel);
  AddBox(t, "FuelTankEast", {22, -18}, {3, 3, 3}, kSteel);
  AddBox(t, "Crate1", {-25, 22}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "Crate2", {25, 24}, {1.2f, 1.2f, 1.2f}, kCrate, 25);

  t.playerStart = OnGround(0, -25);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -25),    // 0 the start
      OnGround(0, -14),    // 1
      OnGround(-16, -14),  // 2
      OnGround(16, -14),   // 3
      OnGround(-25, -2),   // 4
      OnGround(25, -2),    // 5
      OnGround(-5, 0),     // 6
      OnGround(5, 0),      // 7
      OnGround(0, 10),     // 8 behind the sandbags
      OnGround(-15, 12),   // 9 before the west bunker
      OnGround(15, 12),    // 10 before the east bunker
      OnGround(-15, 18),   // 11 in the west bunker
      OnGround(15, 18),    // 12 in the east bunker
      OnGround(-22, 29),   // 13
      OnGround(22, 29),    // 14
      OnGround(0, 28),     // 15
      OnGround(-25, 12),   // 16
      OnGround(25, 12),    // 17
      OnGround(22, 4),     // 18
      OnGround(-7, 16),    // 19
      OnGround(7, 16),     // 20
  };
  ConnectWaypoints(t, 26);
  AddGuard(t, 9, 180);
  AddGuard(t, 10, 180);
  AddGuard(t, 8, 180);
  AddPatrol(t, {13, 15, 14, 15});
  AddGuard(t, 11, 180);
  AddGuard(t, 18, 250);

  // The charge goes on the stockpile between the sandbags and the container; the detonator waits back on
  // the approach, a safe distance from the blast.
  level.bomb = BombSettings{.site = t.waypoints[8],
                            .devicePosition = OnGround(1.6f, 9),
                            .deviceYaw = 0,
                            .detonator = t.waypoints[1],
                            .target = OnGround(0, 17)};
  level.countedEnemies = 0;

  level.objective = "Blow up the ammunition dump: plant the charge on the stockpile";
  level.objective2 = "Then set it off from the detonator on the approach; six guards hold the dump";
  level.picture = "briefing_ammo_dump";
  return level;
}

MissionLevelTable RadarHill() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "RadarHill";
  AddYard(t, {-35, -35}, {35, 35}, 2.5f, kFence);
  AddBuilding(t, "ControlRoom", {0, 22}, {12, 8}, 3.5f, {{Side::South, 0, 2}, {Side::East, 0, 1.8f}},
              kConcrete, &kRoof);
  AddBuilding(t, "CommsShack", {-20, 20}, {6, 5}, 2.8f, {{Side::East, 0, 1.6f}}, kTimber, &kRoof);
  AddBox(t, "RadarMast", {18, 24}, {4, 5, 4}, kSteel);
  t.blocks.push_back(
      {"RadarDish", {18, 6.5f, 24}, {6, 0.3f, 6}, {30, 0, 0}, render::Material::Metal, kSteel.color});
  AddBox(t, "Helipad", {0, -22}, {8, 0.05f, 8}, kConcrete);
  AddSandbags(t, "NestWest", {-14, 0}, {-9, 2});
  AddSandbags(t, "NestEast", {9, 2}, {14, 0});
  AddSandbags(t, "NestSouth", {-4, -8}, {4, -8});
  AddBox(t, "Generator", {9, 14}, {2, 1.2f, 1.4f}, kSteel);
  AddBox(t, "Crate1", {-26, -10}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "Crate2", {26, -14}, {1.2f, 1.2f, 1.2f}, kCrate, 30);
  AddBox(t, "Crate3", {-8, 12}, {1.2f, 1.2f, 1.2f}, kCrate, 10);
  AddBox(t, "FuelTank", {25, 8}, {3, 3, 3}, kSteel);

  t.playerStart = OnGround(0, -30);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -30),     // 0 the start
      OnGround(0, -16),     // 1
      OnGround(-18, -18),   // 2
      OnGround(18, -18),    // 3
      OnGround(-22, -4),    // 4
      OnGround(22, -4),     // 5
      OnGround(0, -2),      // 6
      OnGround(-11, 4.5f),  // 7 behind the west nest
      OnGround(11, 4.5f),   // 8 behind the east nest
      OnGround(0, 14),      // 9 before the control room
      OnGround(0, 22),      // 10 in the control room
      OnGround(-14, 20),    // 11 at the shack door
      OnGround(-20, 20),    // 12 in the shack
      OnGround(-28, 30),    // 13
      OnGround(0, 30),      // 14
      OnGround(28, 30),     // 15
      OnGround(10, 22),     // 16 at the control room's side door
      OnGround(29, 16),     // 17
      OnGround(-28, 10),    // 18
      OnGround(-14, 30),    // 19
      OnGround(14, 30),     // 20
  };
  ConnectWaypoints(t, 26);
  AddGuard(t, 9, 180);
  AddGuard(t, 7, 170);
  AddGuard(t, 8, 190);
  AddGuard(t, 12, 90);
  AddPatrol(t, {13, 14, 15, 14});
  AddGuard(t, 10, 180);

  // In by air: the jump is 58 m south of the helipad, which is the landing zone.
  level.drop = DropSettings{.from = {0, 60, -80}, .heading = 0, .zone = OnGround(0, -22), .zoneRadius = 6};

  level.objective = "Take the radar station: eliminate all 6 enemies";
  level.objective2 = "Open ground on the slope: move from nest to nest";
  level.picture = "briefing_radar_hill";
  return level;
}

}  // namespace scenes::normal
