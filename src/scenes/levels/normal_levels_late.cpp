// The normal campaign, levels 6 to 10: a road checkpoint against the clock, a hill village, the sniper post
// over a camp, a command compound and an airfield.
#include <cmath>
#include <iterator>
#include <string>

#include <glm/trigonometric.hpp>

#include "scenes/levels/level_pieces.h"
#include "scenes/levels/normal_levels.h"

namespace scenes::normal {

using namespace pieces;

MissionLevelTable RoadCheckpoint() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "RoadCheckpoint";
  AddYard(t, {-22, -35}, {22, 35}, 3, kConcrete);
  AddBuilding(t, "BoothWest", {-7, 0}, {4, 4}, 2.8f, {{Side::East, 0, 1.4f}}, kConcrete, &kRoof);
  AddBuilding(t, "BoothEast", {7, 0}, {4, 4}, 2.8f, {{Side::West, 0, 1.4f}}, kConcrete, &kRoof);
  // Concrete barriers staggered across the road, so that nobody drives straight through.
  AddWall(t, "ChicaneSouth1", {-4, -10}, {0.5f, -10}, 1, 0.6f, kConcrete);
  AddWall(t, "ChicaneSouth2", {-0.5f, -16}, {4, -16}, 1, 0.6f, kConcrete);
  AddWall(t, "ChicaneNorth1", {-4, 12}, {0.5f, 12}, 1, 0.6f, kConcrete);
  AddWall(t, "ChicaneNorth2", {-0.5f, 18}, {4, 18}, 1, 0.6f, kConcrete);
  AddBox(t, "TruckWest", {-14, -18}, {2.5f, 3, 7}, kContainer);
  AddBox(t, "TruckEast", {13, 14}, {2.5f, 3, 7}, kContainer, 10);
  AddSandbags(t, "NestWest", {-15, 4}, {-10, 6});
  AddSandbags(t, "NestEast", {10, -4}, {15, -6});
  AddBuilding(t, "HutWest", {-14, 24}, {5, 4}, 2.6f, {{Side::South, 0, 1.4f}}, kTimber, &kRoof);
  AddBuilding(t, "HutEast", {14, -24}, {5, 4}, 2.6f, {{Side::North, 0, 1.4f}}, kTimber, &kRoof);
  AddBox(t, "Crate1", {-19, -2}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "Crate2", {19, 8}, {1.2f, 1.2f, 1.2f}, kCrate, 15);
  AddBox(t, "Crate3", {-3, 28}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "Crate4", {18, -12}, {1.2f, 1.2f, 1.2f}, kCrate, 30);

  t.playerStart = OnGround(0, -30);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -30),     // 0 the start
      OnGround(-8, -26),    // 1
      OnGround(8, -26),     // 2
      OnGround(-8, -12),    // 3
      OnGround(8, -10),     // 4
      OnGround(-2, -13),    // 5 in the southern chicane
      OnGround(3, -6),      // 6
      OnGround(-3, 2),      // 7 by the west booth
      OnGround(3, -2),      // 8 by the east booth
      OnGround(-12, 9),     // 9 behind the west nest
      OnGround(12, -1.5f),  // 10 behind the east nest
      OnGround(0, 8),       // 11
      OnGround(-3, 15),     // 12 in the northern chicane
      OnGround(0, 22),      // 13
      OnGround(0, 30),      // 14
      OnGround(-14, 19),    // 15 before the west hut
      OnGround(-19, 30),    // 16
      OnGround(14, 28),     // 17
      OnGround(17, 3),      // 18
      OnGround(-17, -8),    // 19
      OnGround(8, 12),      // 20
      OnGround(-9, 14),     // 21
      OnGround(14, -19),    // 22 before the east hut
  };
  ConnectWaypoints(t, 26);
  AddGuard(t, 7, 180);
  AddGuard(t, 8, 180);
  AddGuard(t, 9, 180);
  AddGuard(t, 10, 180);
  AddPatrol(t, {13, 14});
  AddGuard(t, 15, 180);

  level.objective = "Break the checkpoint: eliminate all 6 enemies in 1:30";
  level.objective2 = "The clock starts when you give the word; the booths and trucks give cover";
  level.picture = "briefing_checkpoint";
  level.timer = TimerSettings{.seconds = 90, .minutesSeconds = true, .startOnOk = true};
  return level;
}

MissionLevelTable HillVillage() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "HillVillage";
  AddYard(t, {-30, -30}, {30, 30}, 2.5f, kConcrete);
  AddBuilding(t, "HouseNorthWest", {-16, 14}, {8, 6}, 3.2f, {{Side::South, 0, 1.6f}}, kBrick, &kRoof);
  AddBuilding(t, "HouseNorthEast", {16, 16}, {8, 7}, 3.2f, {{Side::West, 0, 1.6f}}, kBrick, &kRoof);
  AddBuilding(t, "HouseSouthWest", {-16, -8}, {7, 6}, 3, {{Side::East, 0, 1.6f}}, kTimber, &kRoof);
  AddBuilding(t, "HouseSouthEast", {16, -10}, {8, 6}, 3, {{Side::North, 0, 1.6f}}, kBrick, &kRoof);
  AddBuilding(t, "Hall", {0, 24}, {10, 6}, 3.6f, {{Side::South, 0, 2}}, kConcrete, &kRoof);
  AddBox(t, "Well", {0, 4}, {2, 1, 2}, kConcrete);
  AddBox(t, "StallWest", {-6, -2}, {3, 1, 1.2f}, kTimber);
  AddBox(t, "StallEast", {6, -3}, {3, 1, 1.2f}, kTimber, 20);
  AddBox(t, "Cart", {7, 6}, {1.8f, 1.2f, 3}, kTimber, 30);
  AddBox(t, "Crate1", {-24, 0}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "Crate2", {25, 3}, {1.2f, 1.2f, 1.2f}, kCrate, 20);
  AddBox(t, "Crate3", {-3, -18}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "Crate4", {22, 26}, {1.2f, 1.2f, 1.2f}, kCrate, 40);
  AddBox(t, "TreeWest", {-8, -22}, {0.6f, 4, 0.6f}, kTimber);
  AddBox(t, "TreeEast", {10, -22}, {0.6f, 4, 0.6f}, kTimber);

  t.playerStart = OnGround(0, -26);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -26),    // 0 the start
      OnGround(-12, -20),  // 1
      OnGround(12, -18),   // 2
      OnGround(0, -10),    // 3
      OnGround(-9, -8),    // 4 at the south-west house's door
      OnGround(-16, -8),   // 5 in that house
      OnGround(16, -4),    // 6 at the south-east house's door
      OnGround(16, -10),   // 7 in that house
      OnGround(0, 8),      // 8 by the well
      OnGround(-24, 6),    // 9
      OnGround(-8, 6),     // 10
      OnGround(-16, 8),    // 11 before the north-west house
      OnGround(-16, 14),   // 12 in that house
      OnGround(9, 16),     // 13 at the north-east house's door
      OnGround(16, 16),    // 14 in that house
      OnGround(0, 18),     // 15 before the hall
      OnGround(0, 24),     // 16 in the hall
      OnGround(-24, 24),   // 17
      OnGround(24, 24),    // 18
      OnGround(24, 0),     // 19
      OnGround(-24, -18),  // 20
      OnGround(22, -20),   // 21
      OnGround(-9, 27),    // 22
      OnGround(9, 27),     // 23
  };
  ConnectWaypoints(t, 26);
  AddGuard(t, 12, 180);
  AddGuard(t, 13, 180);
  AddGuard(t, 8, 180);
  AddGuard(t, 4, 90);
  AddGuard(t, 6, 180);
  AddPatrol(t, {9, 10});
  AddGuard(t, 15, 180);
  // Paratroopers over the open ground west and east of the lane before the hall, in sight of it.
  AddGuard(t, 10, 90);
  AddGuard(t, 11, 90);
  AddGuard(t, 19, 270);

  // The village wakes as the player comes up the lane: the south houses' guards at the first zone, the
  // hall's guard and the paratroopers at the second. The briefcase lies in the hall behind them.
  level.alertZones = {{.at = t.waypoints.at(3), .size = {10, 4, 4}, .wakes = {3, 4}},
                      {.at = OnGround(0, 13), .size = {10, 4, 4}, .wakes = {6, 7, 8, 9}}};
  level.parachuters = {{.enemy = 7, .height = 20}, {.enemy = 8, .height = 20}, {.enemy = 9, .height = 20}};
  level.objectiveItem =
      ObjectiveItemSettings{.kind = ObjectiveItemSettings::Kind::Briefcase, .at = t.waypoints.at(16)};
  level.countedEnemies = 0;

  // Health packs for the harder fight.
  level.pickups = {{PickupKind::Health, t.waypoints.at(2)}, {PickupKind::Health, t.waypoints.at(5)}};
  level.objective = "Recover the briefcase from the village hall";
  level.objective2 =
      "The village wakes as you come: guards show at the houses, paratroopers drop before the "
      "hall; shoot them down before they land";
  level.picture = "briefing_village";
  return level;
}

namespace {

// The sniper post the mission's scripted aim puts the player on (feet), and a point on the ground seen from
// it along a heading at a distance.
constexpr glm::vec3 kPost{-176.682f, 8.6182f, -50.7396f};
glm::vec3 SeenFromPost(float heading, float distance) {
  const float h = glm::radians(heading);
  return OnGround(kPost.x + distance * std::sin(h), kPost.z + distance * std::cos(h));
}

// The watchtower under the post: a solid tower whose floor is the post's height, a knee-high parapet open
// to the west where a ramp comes up from the ground.
void AddWatchtower(LevelTable& t) {
  constexpr float kFloor = 8.6f;
  constexpr glm::vec2 kCentre{-177.4f, -50.74f};  // the post stands near the east parapet
  constexpr float kSide = 4.4f;
  constexpr float kHalf = 0.5f * kSide;
  AddBox(t, "Watchtower", kCentre, {kSide, kFloor, kSide}, kConcrete);
  const auto parapet = [&](const char* name, glm::vec2 at, glm::vec2 size) {
    t.blocks.push_back(
        {name, {at.x, kFloor + 0.4f, at.y}, {size.x, 0.8f, size.y}, {}, kConcrete.material, kConcrete.color});
  };
  parapet("ParapetNorth", kCentre + glm::vec2(0, kHalf - 0.15f), {kSide, 0.3f});
  parapet("ParapetSouth", kCentre - glm::vec2(0, kHalf - 0.15f), {kSide, 0.3f});
  parapet("ParapetEast", kCentre + glm::vec2(kHalf - 0.15f, 0), {0.3f, kSide - 0.6f});
  parapet("ParapetWestNorth", kCentre + glm::vec2(-(kHalf - 0.15f), 1.5f), {0.3f, 0.8f});
  parapet("ParapetWestSouth", kCentre + glm::vec2(-(kHalf - 0.15f), -1.5f), {0.3f, 0.8f});
  // A 30 degree ramp whose upper face meets the floor at the tower's west face.
  constexpr float kSlope = 30.0f;
  const float length = kFloor / std::sin(glm::radians(kSlope));
  const float top_x = kCentre.x - kHalf - 0.5f * length * std::cos(glm::radians(kSlope));
  const float thickness = 0.4f;
  // The block's centre lies half its thickness below the middle of its upper face.
  const glm::vec2 below(0.5f * thickness * std::sin(glm::radians(kSlope)),
                        -0.5f * thickness * std::cos(glm::radians(kSlope)));
  t.blocks.push_back({"Ramp",
                      {top_x + below.x, 0.5f * kFloor + below.y, kCentre.y},
                      {length, thickness, 2},
                      {0, 0, kSlope},
                      kConcrete.material,
                      kConcrete.color});
}

}  // namespace

MissionLevelTable SniperPost() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "SniperPost";
  AddYard(t, {-210, -100}, {-85, 0}, 3, kFence);
  AddWatchtower(t);
  // The camp to the east, at 30 to 80 m from the post: each sentry behind a low sandbag row, the camp's
  // buildings beyond them.
  const glm::vec3 sentries[] = {SeenFromPost(75, 35), SeenFromPost(100, 40), SeenFromPost(90, 50),
                                SeenFromPost(65, 55), SeenFromPost(115, 60), SeenFromPost(85, 70),
                                SeenFromPost(105, 75)};
  int bags = 0;
  for (const glm::vec3& s : sentries)
    AddSandbags(t, "SentryBags" + std::to_string(++bags), {s.x - 2, s.z - 1.5f}, {s.x - 2, s.z + 1.5f});
  AddBuilding(t, "CampBarracks", {-95, -45}, {6, 14}, 3.5f, {{Side::West, 0, 1.8f}}, kBrick, &kRoof);
  AddBuilding(t, "CampStore", {-95, -78}, {8, 6}, 3, {{Side::North, 0, 1.8f}}, kSteel, &kRoof);
  AddBox(t, "Container1", {-100, -22}, {2.4f, 2.6f, 6}, kContainer, 90);
  AddBox(t, "Container2", {-112, -90}, {2.4f, 2.6f, 6}, kContainer, 90);
  AddBox(t, "FuelTank", {-90, -60}, {3, 3, 3}, kSteel);
  // Cover in the field between the tower and the camp.
  AddWall(t, "FieldWall1", {-160, -34}, {-155, -30}, 1.1f, 0.5f, kConcrete);
  AddWall(t, "FieldWall2", {-158, -66}, {-153, -70}, 1.1f, 0.5f, kConcrete);
  AddBox(t, "FieldCrate1", {-150, -52}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "FieldCrate2", {-140, -20}, {1.2f, 1.2f, 1.2f}, kCrate, 30);
  AddBox(t, "FieldCrate3", {-135, -85}, {1.2f, 1.2f, 1.2f}, kCrate, 15);

  t.playerStart = OnGround(-172, -45);
  t.playerYaw = 100;
  t.waypoints = {
      OnGround(-172, -45),  // 0 the start, at the tower's foot
      OnGround(-192, -46),  // 1 at the foot of the ramp
      OnGround(-172, -57),  // 2
      OnGround(-160, -50),  // 3
  };
  // A field of nodes every 15 m between the tower and the camp, and one on each sentry.
  AddWaypointGrid(t, {-160, -85}, {-100, -10}, 15);
  const int first_sentry = static_cast<int>(t.waypoints.size());
  for (const glm::vec3& s : sentries) t.waypoints.push_back(s);
  ConnectWaypoints(t, 22);
  for (int i = 0; i < static_cast<int>(std::size(sentries)); ++i) AddGuard(t, first_sentry + i, 270);

  level.objective = "Hold the sniper post: eliminate all 7 enemies in the camp";
  level.objective2 = "Climb the watchtower; the camp lies to the east, 30 to 80 m out";
  level.picture = "briefing_sniper_post";
  level.sniperSlot = 7;
  return level;
}

MissionLevelTable CommandCompound() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "CommandCompound";
  AddYard(t, {-40, -40}, {40, 40}, 3.5f, kConcrete);
  AddBuilding(t, "Headquarters", {0, 26}, {16, 10}, 4, {{Side::South, -3, 2}, {Side::East, 0, 1.8f}},
              kConcrete, &kRoof);
  AddBuilding(t, "BarracksWest", {-26, 10}, {8, 14}, 3.2f, {{Side::East, 2, 1.8f}}, kBrick, &kRoof);
  AddBuilding(t, "Armoury", {26, 8}, {8, 8}, 3.2f, {{Side::West, 0, 1.8f}}, kSteel, &kRoof);
  // The inner gate: a wall across the compound with a gap in the middle and one at each end.
  AddWall(t, "InnerWallWest", {-34, 0}, {-4, 0}, 2.5f, 0.5f, kConcrete);
  AddWall(t, "InnerWallEast", {4, 0}, {20, 0}, 2.5f, 0.5f, kConcrete);
  AddSandbags(t, "GateBagsWest", {-7, 4}, {-3, 5});
  AddSandbags(t, "GateBagsEast", {3, 5}, {7, 4});
  AddBox(t, "Truck", {-14, -14}, {2.5f, 3, 7}, kContainer, 80);
  AddBox(t, "Container1", {16, -20}, {2.4f, 2.6f, 6}, kContainer);
  AddBox(t, "Container2", {20, -20}, {2.4f, 2.6f, 6}, kContainer);
  AddSandbags(t, "NestSouth", {-4, -22}, {4, -22});
  AddSandbags(t, "NestNorthEast", {14, 16}, {18, 19});
  AddBox(t, "Crate1", {-30, -28}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "Crate2", {30, -30}, {1.2f, 1.2f, 1.2f}, kCrate, 20);
  AddBox(t, "Crate3", {-12, 14}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "Crate4", {10, 12}, {1.2f, 1.2f, 1.2f}, kCrate, 35);
  AddBox(t, "Mast", {-32, 32}, {1, 8, 1}, kSteel);

  t.playerStart = OnGround(0, -35);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -35),    // 0 the start
      OnGround(-20, -30),  // 1
      OnGround(20, -30),   // 2
      OnGround(0, -16),    // 3 behind the southern nest
      OnGround(-26, -12),  // 4
      OnGround(-6, -6),    // 5
      OnGround(8, -8),     // 6
      OnGround(30, -10),   // 7
      OnGround(0, 0),      // 8 in the gate
      OnGround(-37, 0),    // 9 round the west end of the wall
      OnGround(30, 0),     // 10 round the east end
      OnGround(0, 10),     // 11 behind the gate sandbags
      OnGround(-19, 12),   // 12 at the barracks door
      OnGround(-26, 12),   // 13 in the barracks
      OnGround(19, 8),     // 14 at the armoury door
      OnGround(26, 8),     // 15 in the armoury
      OnGround(-3, 18),    // 16 before the headquarters
      OnGround(-3, 26),    // 17 in the headquarters
      OnGround(12, 26),    // 18 at its side door
      OnGround(-20, 30),   // 19
      OnGround(22, 32),    // 20
      OnGround(-34, 24),   // 21
      OnGround(16, 24),    // 22
      OnGround(-14, 4),    // 23
      OnGround(18, -32),   // 24
      OnGround(3, 28),     // 25 by the map in the headquarters
  };
  ConnectWaypoints(t, 26);
  AddGuard(t, 3, 180);
  AddGuard(t, 11, 180);
  AddGuard(t, 13, 90);
  AddGuard(t, 15, 270);
  AddGuard(t, 17, 180);
  AddPatrol(t, {19, 16, 20, 16});
  AddPatrol(t, {4, 1, 3, 1});
  AddGuard(t, 22, 200);
  AddGuard(t, 6, 180);

  // Health packs for the harder fight.
  level.pickups = {{PickupKind::Health, t.waypoints.at(2)}, {PickupKind::Health, t.waypoints.at(6)}};
  // The route through the compound ends at the headquarters' side door; the map lies inside.
  level.checkpoints = {t.waypoints.at(5), t.waypoints.at(8), t.waypoints.at(12), t.waypoints.at(14),
                       t.waypoints.at(18)};
  level.objectiveItem =
      ObjectiveItemSettings{.kind = ObjectiveItemSettings::Kind::Map, .at = t.waypoints.at(25)};
  level.countedEnemies = 0;  // the map completes the level
  level.objective = "Follow the checkpoints through the command compound and take the map";
  level.objective2 = "Through the inner gate, past the barracks and the armoury to the headquarters";
  level.picture = "briefing_compound";
  level.machineGunSlot = 8;
  return level;
}

MissionLevelTable Airfield() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "Airfield";
  AddYard(t, {-45, -40}, {45, 40}, 3, kFence);
  // The hangars open onto the apron between them.
  AddBuilding(t, "HangarWest", {-30, 22}, {16, 14}, 6, {{Side::East, -2, 6}}, kSteel, &kRoof);
  AddBuilding(t, "HangarEast", {30, 22}, {16, 14}, 6, {{Side::West, -2, 6}}, kSteel, &kRoof);
  AddBuilding(t, "ControlTower", {0, 30}, {8, 6}, 5, {{Side::South, 0, 1.8f}}, kConcrete, &kRoof);
  // A parked transport plane on the apron: fuselage, wings and tail.
  AddBox(t, "PlaneFuselage", {0, 6}, {3, 3, 16}, kSteel);
  t.blocks.push_back({"PlaneWings", {0, 2.6f, 8}, {20, 0.3f, 3}, {}, kSteel.material, kSteel.color});
  AddBox(t, "PlaneTail", {0, -1}, {0.4f, 5, 2}, kSteel);
  AddBox(t, "FuelTruck1", {-18, -6}, {2.5f, 3, 6}, kContainer, 20);
  AddBox(t, "FuelTruck2", {18, -8}, {2.5f, 3, 6}, kContainer, -15);
  AddSandbags(t, "NestWest", {-30, -14}, {-24, -12});
  AddSandbags(t, "NestEast", {24, -12}, {30, -14});
  AddSandbags(t, "NestApron", {-5, 18}, {5, 18});
  AddBox(t, "CrateStack1", {-12, 14}, {2, 2, 2}, kCrate);
  AddBox(t, "CrateStack2", {12, 14}, {2, 2, 2}, kCrate, 20);
  AddBox(t, "Crate1", {-38, -30}, {1.2f, 1.2f, 1.2f}, kCrate);
  AddBox(t, "Crate2", {38, -32}, {1.2f, 1.2f, 1.2f}, kCrate, 25);
  AddBox(t, "Barrels", {8, -24}, {1.8f, 1.2f, 1.8f}, kSteel);
  AddBox(t, "Shed", {-10, -26}, {4, 2.6f, 3}, kTimber);

  t.playerStart = OnGround(0, -35);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -35),    // 0 the start
      OnGround(-22, -30),  // 1
      OnGround(22, -30),   // 2
      OnGround(0, -18),    // 3
      OnGround(-27, -9),   // 4 behind the west nest
      OnGround(27, -9),    // 5 behind the east nest
      OnGround(-8, -4),    // 6
      OnGround(8, -2),     // 7
      OnGround(-40, 0),    // 8
      OnGround(40, 0),     // 9
      OnGround(-20, 8),    // 10
      OnGround(20, 8),     // 11
      OnGround(0, 21),     // 12 behind the apron nest
      OnGround(-17, 20),   // 13 before the west hangar
      OnGround(-30, 20),   // 14 in it
      OnGround(17, 20),    // 15 before the east hangar
      OnGround(30, 20),    // 16 in it
      OnGround(0, 30),     // 17 in the control tower
      OnGround(-12, 35),   // 18
      OnGround(12, 35),    // 19
      OnGround(-40, 36),   // 20
      OnGround(40, 36),    // 21
      OnGround(-8, 14),    // 22
      OnGround(8, 14),     // 23
      OnGround(-8, 21),    // 24
      OnGround(8, 21),     // 25
      OnGround(-26, 34),   // 26
      OnGround(26, 34),    // 27
  };
  ConnectWaypoints(t, 26);
  AddGuard(t, 4, 180);
  AddGuard(t, 5, 180);
  AddGuard(t, 12, 180);
  AddGuard(t, 14, 180);
  AddGuard(t, 16, 180);
  AddGuard(t, 17, 180);
  AddPatrol(t, {6, 7});
  AddPatrol(t, {10, 13});
  AddPatrol(t, {11, 15});
  AddGuard(t, 22, 200);
  // Two paratroopers coming down over the apron ahead of the start.
  AddGuard(t, 3, 180);
  AddGuard(t, 6, 180);

  // In by air onto the open ground at the south fence; the clock starts once the landing is over.
  level.drop = DropSettings{.from = {0, 60, -88}, .heading = 0, .zone = OnGround(0, -28), .zoneRadius = 6};
  level.parachuters = {{.enemy = 10, .height = 30}, {.enemy = 11, .height = 30}};

  // Health packs for the harder fight.
  level.pickups = {{PickupKind::Health, t.waypoints.at(2)}, {PickupKind::Health, t.waypoints.at(7)}};
  level.objective = "Seize the airfield: eliminate all 12 enemies in 3:00";
  level.objective2 = "Two paratroopers drop over the apron: shoot them down before they land";
  level.picture = "briefing_airfield";
  level.timer = TimerSettings{.seconds = 180, .minutesSeconds = true, .startOnOk = true};
  return level;
}

}  // namespace scenes::normal
