// The Halloween campaign, levels 6 to 10: hollow fields against the clock, the bell tower square, the black
// marsh, the bone yard and the crypt of bones.
#include <string>

#include "scenes/levels/halloween_levels.h"
#include "scenes/levels/level_pieces.h"

namespace scenes::halloween {

using namespace pieces;

namespace {

constexpr Look kHedge{render::Material::Plain, {0.13f, 0.17f, 0.13f, 1.0f}};
constexpr Look kReeds{render::Material::Plain, {0.16f, 0.20f, 0.10f, 1.0f}};
constexpr Look kMarshWater{render::Material::Water, {0.08f, 0.10f, 0.14f, 1.0f}};

}  // namespace

MissionLevelTable HollowFields() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "HollowFields";
  AddYard(t, {-35, -35}, {35, 35}, 2.4f, kDeadWood);
  // Tall hedgerows across the fields, each with a way round at one end or both.
  AddWall(t, "HedgeA", {-30, -12}, {-8, -12}, 2.2f, 0.9f, kHedge);
  AddWall(t, "HedgeB", {4, -14}, {28, -14}, 2.2f, 0.9f, kHedge);
  AddWall(t, "HedgeC", {-24, 8}, {-4, 8}, 2.2f, 0.9f, kHedge);
  AddWall(t, "HedgeD", {8, 6}, {30, 6}, 2.2f, 0.9f, kHedge);
  AddWall(t, "HedgeE", {-10, 22}, {14, 22}, 2.2f, 0.9f, kHedge);
  // A roofless cottage in the north-west field.
  AddBuilding(t, "RuinedCottage", {-18, 24}, {8, 6}, 2.4f, {{Side::South, 0, 1.8f}, {Side::East, 0, 1.6f}},
              kNightStone);
  AddBox(t, "Haystack1", {14, -4}, {2, 1.8f, 2}, kNightCrate, 20);
  AddBox(t, "Haystack2", {-14, -2}, {2, 1.8f, 2}, kNightCrate);
  AddBox(t, "Haystack3", {25, 14}, {2, 1.8f, 2}, kNightCrate, 45);
  AddBox(t, "Haystack4", {6, 14}, {2, 1.8f, 2}, kNightCrate, 10);
  AddBox(t, "DeadTree1", {-26, -24}, {0.5f, 4.5f, 0.5f}, kDeadWood);
  AddBox(t, "DeadTree2", {26, -26}, {0.5f, 4, 0.5f}, kDeadWood);
  AddBox(t, "DeadTree3", {28, 28}, {0.5f, 5, 0.5f}, kDeadWood);
  AddBox(t, "Pumpkin1", {-6, -20}, {0.7f, 0.7f, 0.7f}, kPumpkin);
  AddBox(t, "Pumpkin2", {10, 0}, {0.7f, 0.7f, 0.7f}, kPumpkin, 20);
  AddBox(t, "Pumpkin3", {-8, 16}, {0.7f, 0.7f, 0.7f}, kPumpkin, 40);

  t.playerStart = OnGround(0, -30);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -30),       // 0 the start
      OnGround(-20, -24),     // 1
      OnGround(20, -24),      // 2
      OnGround(-2, -13),      // 3 between hedges A and B
      OnGround(-18, -8),      // 4 behind hedge A
      OnGround(16, -10),      // 5 behind hedge B
      OnGround(-32.4f, -12),  // 6 round hedge A
      OnGround(31.5f, -14),   // 7 round hedge B
      OnGround(0, 0),         // 8
      OnGround(0, 17),        // 9
      OnGround(-14, 12),      // 10 behind hedge C
      OnGround(18, 10),       // 11 behind hedge D
      OnGround(-29, 8),       // 12 round hedge C
      OnGround(2, 7),         // 13 between hedges C and D
      OnGround(32.4f, 6),     // 14 round hedge D
      OnGround(-18, 24),      // 15 in the cottage
      OnGround(-18, 17),      // 16 before its door
      OnGround(-11, 25),      // 17 at its side door
      OnGround(2, 26),        // 18 behind hedge E
      OnGround(-12, 31),      // 19
      OnGround(0, 31),        // 20
      OnGround(20, 28),       // 21
      OnGround(24, -4),       // 22
      OnGround(-24, -2),      // 23
      OnGround(16, 16),       // 24
      OnGround(-20, 0),       // 25
  };
  ConnectWaypoints(t, 22);
  AddGuard(t, 4, 180);
  AddGuard(t, 5, 180);
  AddGuard(t, 10, 180);
  AddGuard(t, 11, 200);
  AddGuard(t, 15, 180);
  AddGuard(t, 18, 180);
  AddPatrol(t, {8, 9});
  // Two skeletons float down over the first field, in sight of the start.
  AddGuard(t, 3, 180);
  AddGuard(t, 8, 180);
  level.parachuters = {{.enemy = 7, .height = 25}, {.enemy = 8, .height = 25}};
  level.afterKillItem = ItemOver(t, 20);

  level.objective = "Cross the hollow fields: eliminate all 9 enemies in 2:30";
  level.objective2 =
      "Two skeletons drop from the sky: shoot them before they land; the bone waits by the "
      "north fence";
  level.picture = "briefing_hollow_fields";
  level.timer = TimerSettings{.seconds = 150, .minutesSeconds = true};
  return level;
}

MissionLevelTable BellTower() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "BellTower";
  AddYard(t, {-35, -35}, {35, 40}, 3, kNightStone);
  AddBox(t, "BellTower", {0, 18}, {5, 14, 5}, kNightStone);
  AddBuilding(t, "HouseWest", {-26, 10}, {8, 12}, 3.5f, {{Side::East, 0, 1.8f}}, kPurpleWall, &kNightRoof);
  AddBuilding(t, "HouseEast", {26, 14}, {8, 10}, 3.5f, {{Side::West, 0, 1.8f}}, kNightStone, &kNightRoof);
  AddBuilding(t, "Inn", {0, 33}, {14, 8}, 4, {{Side::South, 0, 2}}, kPurpleWall, &kNightRoof);
  // The market in the square: stalls, a fountain, carts and lamp posts.
  AddBox(t, "Fountain", {0, 2}, {4, 0.8f, 4}, kNightStone);
  AddBox(t, "StallWest", {-10, 0}, {3, 1, 1.5f}, kDeadWood);
  AddBox(t, "StallEast", {10, -2}, {3, 1, 1.5f}, kDeadWood, 15);
  AddBox(t, "StallSouthWest", {-6, -12}, {3, 1, 1.5f}, kDeadWood, -10);
  AddBox(t, "StallSouthEast", {8, -14}, {3, 1, 1.5f}, kDeadWood);
  AddBox(t, "CartWest", {-18, -18}, {1.8f, 1.2f, 3}, kNightCrate, 30);
  AddBox(t, "CartEast", {18, 24}, {1.8f, 1.2f, 3}, kNightCrate, -20);
  for (int i = 0; i < 4; ++i)
    AddBox(t, "LampPost" + std::to_string(i + 1), {i < 2 ? -5.0f : 5.0f, i % 2 ? 10.0f : -5.0f},
           {0.2f, 3, 0.2f}, kIronFence);
  AddBox(t, "Pumpkin1", {-3, -24}, {0.7f, 0.7f, 0.7f}, kPumpkin);
  AddBox(t, "Pumpkin2", {14, 8}, {0.7f, 0.7f, 0.7f}, kPumpkin, 30);
  AddBox(t, "Pumpkin3", {-14, 20}, {0.7f, 0.7f, 0.7f}, kPumpkin);

  t.playerStart = OnGround(0, -30);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -30),    // 0 the start
      OnGround(-20, -28),  // 1
      OnGround(20, -28),   // 2
      OnGround(0, -16),    // 3
      OnGround(-12, -6),   // 4
      OnGround(12, -7),    // 5
      OnGround(-18, 4),    // 6
      OnGround(18, 6),     // 7
      OnGround(0, 10),     // 8 at the tower's foot
      OnGround(-19, 10),   // 9 at the west house's door
      OnGround(-26, 10),   // 10 in the west house
      OnGround(19, 14),    // 11 at the east house's door
      OnGround(26, 14),    // 12 in the east house
      OnGround(-20, 24),   // 13
      OnGround(20, 20),    // 14
      OnGround(0, 26),     // 15 before the inn
      OnGround(0, 32),     // 16 in the inn
      OnGround(-30, -10),  // 17
      OnGround(30, -10),   // 18
      OnGround(-10, 24),   // 19
      OnGround(10, 24),    // 20
      OnGround(-29, 28),   // 21
      OnGround(29, 30),    // 22
  };
  ConnectWaypoints(t, 24);
  AddGuard(t, 8, 180);
  AddGuard(t, 6, 160);
  AddGuard(t, 7, 200);
  AddGuard(t, 10, 90);
  AddGuard(t, 12, 270);
  AddGuard(t, 15, 180);
  AddPatrol(t, {13, 19, 20, 14, 20, 19});
  AddGuard(t, 4, 180);
  level.afterKillItem = ItemOver(t, 8);

  // Health packs for the harder fight.
  level.pickups = {{PickupKind::Health, t.waypoints.at(2)}, {PickupKind::Health, t.waypoints.at(5)}};
  level.objective = "Take the square: eliminate all 8 enemies";
  level.objective2 = "A sniper rifle is yours for this one: the square is wide and open";
  level.picture = "briefing_bell_tower";
  level.sniperSlot = 7;
  return level;
}

MissionLevelTable BlackMarsh() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "BlackMarsh";
  AddYard(t, {-35, -35}, {35, 35}, 2.4f, kDeadWood);
  AddBox(t, "PoolSouthWest", {-14, -8}, {12, 0.04f, 10}, kMarshWater);
  AddBox(t, "PoolEast", {16, 6}, {10, 0.04f, 12}, kMarshWater);
  AddBox(t, "PoolNorth", {-6, 18}, {8, 0.04f, 6}, kMarshWater);
  AddBuilding(t, "HutWest", {-20, 22}, {6, 5}, 2.8f, {{Side::East, 0, 1.6f}}, kDeadWood, &kNightRoof);
  AddBuilding(t, "HutSouth", {20, -16}, {6, 5}, 2.8f, {{Side::North, 0, 1.6f}}, kDeadWood, &kNightRoof);
  AddBuilding(t, "HutNorth", {18, 26}, {5, 5}, 2.8f, {{Side::South, 0, 1.6f}}, kPurpleWall, &kNightRoof);
  const glm::vec2 trees[] = {{-28, -26}, {-4, -14}, {6, -24}, {-26, 6}, {4, 10}, {28, 14}};
  for (int i = 0; i < 6; ++i)
    AddBox(t, "DeadTree" + std::to_string(i + 1), trees[i], {0.6f, 5, 0.6f}, kDeadWood);
  const glm::vec2 reeds[] = {{-8, -2}, {10, -6}, {-16, 8}, {6, 20}, {26, -2}};
  for (int i = 0; i < 5; ++i)
    AddBox(t, "Reeds" + std::to_string(i + 1), reeds[i], {1.6f, 2.0f, 1.6f}, kReeds,
           static_cast<float>(i * 23));
  AddBox(t, "Pumpkin1", {-2, -28}, {0.7f, 0.7f, 0.7f}, kPumpkin);
  AddBox(t, "Pumpkin2", {12, 16}, {0.7f, 0.7f, 0.7f}, kPumpkin, 35);
  AddBox(t, "Crate", {-30, 28}, {1.2f, 1.2f, 1.2f}, kNightCrate);

  t.playerStart = OnGround(0, -30);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -30),    // 0 the start
      OnGround(-18, -24),  // 1
      OnGround(16, -26),   // 2
      OnGround(0, -16),    // 3
      OnGround(-14, -8),   // 4 in the south-west pool
      OnGround(20, -10),   // 5 at the south hut's door
      OnGround(20, -16),   // 6 in the south hut
      OnGround(0, -2),     // 7
      OnGround(16, 6),     // 8 in the east pool
      OnGround(-24, -4),   // 9
      OnGround(-14, 12),   // 10
      OnGround(-13, 22),   // 11 at the west hut's door
      OnGround(-20, 22),   // 12 in the west hut
      OnGround(0, 4),      // 13 where the bone turns up
      OnGround(18, 19),    // 14 before the north hut
      OnGround(18, 26),    // 15 in the north hut
      OnGround(-6, 18),    // 16 in the north pool
      OnGround(4, 30),     // 17
      OnGround(30, -28),   // 18
      OnGround(30, 28),    // 19
      OnGround(-30, 14),   // 20
      OnGround(30, 4),     // 21
  };
  ConnectWaypoints(t, 22);
  AddGuard(t, 4, 180);
  AddGuard(t, 5, 200);
  AddGuard(t, 6, 0);
  AddGuard(t, 8, 200);
  AddGuard(t, 12, 90);
  AddGuard(t, 15, 180);
  AddPatrol(t, {7, 10, 16, 13});
  AddPatrol(t, {9, 20});
  level.afterKillItem = ItemOver(t, 13);

  // In by air onto the dry ground inside the south fence.
  level.drop = DropSettings{.from = {0, 60, -85}, .heading = 0, .zone = OnGround(0, -22), .zoneRadius = 5};

  level.objective = "Drain the black marsh: eliminate all 8 enemies";
  level.objective2 = "Three stilt huts stand in the reeds; the bone rises from the mud in the middle";
  level.picture = "briefing_black_marsh";
  return level;
}

MissionLevelTable BoneYard() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "BoneYard";
  AddYard(t, {-40, -40}, {40, 40}, 2.6f, kIronFence);
  AddBuilding(t, "CryptNorthWest", {-24, 20}, {5, 5}, 3, {{Side::South, 0, 1.6f}}, kNightStone, &kNightRoof);
  AddBuilding(t, "CryptNorthEast", {24, 20}, {5, 5}, 3, {{Side::South, 0, 1.6f}}, kNightStone, &kNightRoof);
  AddBuilding(t, "CryptSouthWest", {-24, -10}, {5, 5}, 3, {{Side::East, 0, 1.6f}}, kPurpleWall, &kNightRoof);
  AddBuilding(t, "CryptSouthEast", {24, -8}, {5, 5}, 3, {{Side::West, 0, 1.6f}}, kPurpleWall, &kNightRoof);
  AddBuilding(t, "RuinedChapel", {0, 26}, {10, 8}, 3, {{Side::South, 0, 2}, {Side::North, 0, 2}},
              kNightStone);
  AddGraveRow(t, "GraveA", -14, -22, 4, 4);
  AddGraveRow(t, "GraveB", 4, -22, 4, 3);
  AddGraveRow(t, "GraveC", -12, -4, 4, 3);
  AddGraveRow(t, "GraveD", 6, 6, 4, 3);
  AddGraveRow(t, "GraveE", -14, 10, 4, 2);
  AddBox(t, "DeadTree1", {-34, -30}, {0.6f, 5, 0.6f}, kDeadWood);
  AddBox(t, "DeadTree2", {32, 34}, {0.6f, 5, 0.6f}, kDeadWood);
  AddBox(t, "Pumpkin1", {-2, -30}, {0.7f, 0.7f, 0.7f}, kPumpkin);
  AddBox(t, "Pumpkin2", {14, 14}, {0.7f, 0.7f, 0.7f}, kPumpkin, 20);

  t.playerStart = OnGround(0, -35);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -35),    // 0 the start
      OnGround(-22, -32),  // 1
      OnGround(22, -32),   // 2
      OnGround(1, -27),    // 3
      OnGround(-8, -17),   // 4 among the graves
      OnGround(10, -17),   // 5
      OnGround(-34, -14),  // 6
      OnGround(-17, -10),  // 7 at the south-west crypt's door
      OnGround(-24, -10),  // 8 in it
      OnGround(17, -8),    // 9 at the south-east crypt's door
      OnGround(24, -8),    // 10 in it
      OnGround(34, -16),   // 11
      OnGround(0, 0),      // 12
      OnGround(-10, 2),    // 13
      OnGround(12, 2),     // 14
      OnGround(-24, 14),   // 15 before the north-west crypt
      OnGround(-24, 20),   // 16 in it
      OnGround(24, 14),    // 17 before the north-east crypt
      OnGround(24, 20),    // 18 in it
      OnGround(0, 18),     // 19 before the chapel
      OnGround(0, 26),     // 20 in the chapel
      OnGround(0, 34),     // 21 behind it
      OnGround(-14, 32),   // 22
      OnGround(14, 32),    // 23
      OnGround(-34, 6),    // 24
      OnGround(34, 6),     // 25
      OnGround(-6, 14),    // 26
      OnGround(14, 10),    // 27
      OnGround(-34, 34),   // 28
      OnGround(1, -18),    // 29 through the gap in the graves
      OnGround(-12, -30),  // 30
      OnGround(12, -30),   // 31
  };
  ConnectWaypoints(t, 24);
  AddGuard(t, 4, 180);
  AddGuard(t, 5, 180);
  AddGuard(t, 8, 90);
  AddGuard(t, 10, 270);
  AddGuard(t, 13, 180);
  AddGuard(t, 14, 180);
  AddGuard(t, 16, 180);
  AddGuard(t, 18, 180);
  AddGuard(t, 20, 180);
  AddPatrol(t, {22, 21, 23, 21});
  AddPatrol(t, {6, 24, 15});
  AddPatrol(t, {11, 25, 17});
  level.afterKillItem = ItemOver(t, 20);

  // Health packs for the harder fight.
  level.pickups = {{PickupKind::Health, t.waypoints.at(2)}, {PickupKind::Health, t.waypoints.at(6)}};
  level.objective = "Clear the bone yard: eliminate all 12 enemies";
  level.objective2 = "Four crypts and a ruined chapel; a machine gun evens the odds";
  level.picture = "briefing_bone_yard";
  level.machineGunSlot = 8;
  return level;
}

MissionLevelTable CryptOfBones() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "CryptOfBones";
  AddYard(t, {-35, -35}, {35, 35}, 3.5f, kNightStone);
  // The courtyard: a walled square with a gate in the south and a breach in each side.
  AddWall(t, "CourtSouthWest", {-14, 0}, {-2, 0}, 3, 0.6f, kPurpleWall);
  AddWall(t, "CourtSouthEast", {2, 0}, {14, 0}, 3, 0.6f, kPurpleWall);
  AddWall(t, "CourtWestLow", {-14, 0}, {-14, 10}, 3, 0.6f, kPurpleWall);
  AddWall(t, "CourtWestHigh", {-14, 14}, {-14, 28}, 3, 0.6f, kPurpleWall);
  AddWall(t, "CourtEastLow", {14, 0}, {14, 18}, 3, 0.6f, kPurpleWall);
  AddWall(t, "CourtEastHigh", {14, 22}, {14, 28}, 3, 0.6f, kPurpleWall);
  AddWall(t, "CourtNorth", {-14, 28}, {14, 28}, 3, 0.6f, kPurpleWall);
  AddBuilding(t, "Crypt", {0, 19}, {10, 8}, 4, {{Side::South, 0, 2}, {Side::East, 1, 1.6f}}, kNightStone,
              &kNightRoof);
  AddBox(t, "SarcophagusWest", {-2.5f, 20}, {1, 0.9f, 2.2f}, kGrave);
  AddBox(t, "SarcophagusEast", {2.5f, 20}, {1, 0.9f, 2.2f}, kGrave);
  const glm::vec2 obelisks[] = {{-10, 4}, {10, 4}, {-10, 25}, {10, 25}};
  for (int i = 0; i < 4; ++i)
    AddBox(t, "Obelisk" + std::to_string(i + 1), obelisks[i], {0.8f, 5, 0.8f}, kGrave);
  AddGraveRow(t, "GraveA", -24, -16, 4, 3);
  AddGraveRow(t, "GraveB", 16, -16, 4, 3);
  AddBox(t, "LoneGrave", {-28, 12}, {0.8f, 1.1f, 0.25f}, kGrave, 8);
  AddSandbags(t, "BonePileWest", {-22, -4}, {-18, -2}, kGrave);
  AddSandbags(t, "BonePileEast", {18, -2}, {22, -4}, kGrave);
  AddBox(t, "DeadTree1", {-28, 28}, {0.6f, 5, 0.6f}, kDeadWood);
  AddBox(t, "DeadTree2", {28, -28}, {0.6f, 5, 0.6f}, kDeadWood);
  AddBox(t, "Pumpkin1", {-4, -20}, {0.7f, 0.7f, 0.7f}, kPumpkin);
  AddBox(t, "Pumpkin2", {6, 8}, {0.7f, 0.7f, 0.7f}, kPumpkin, 25);

  t.playerStart = OnGround(0, -30);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -30),    // 0 the start
      OnGround(-18, -26),  // 1
      OnGround(18, -26),   // 2
      OnGround(0, -12),    // 3
      OnGround(-20, -10),  // 4 among the western graves
      OnGround(20, -10),   // 5 among the eastern graves
      OnGround(-20, 1),    // 6 behind the western bone pile
      OnGround(20, 1),     // 7 behind the eastern bone pile
      OnGround(0, -4),     // 8 before the gate
      OnGround(0, 4),      // 9 in the courtyard
      OnGround(-8, 10),    // 10
      OnGround(8, 12),     // 11
      OnGround(-20, 12),   // 12 outside the west breach
      OnGround(20, 20),    // 13 outside the east breach
      OnGround(0, 13),     // 14 before the crypt
      OnGround(0, 17.5f),  // 15 in the crypt
      OnGround(0, 21.5f),  // 16 between the sarcophagi, where the bone turns up
      OnGround(8.5f, 20),  // 17 at the crypt's side door
      OnGround(-8, 25),    // 18
      OnGround(-28, 32),   // 19
      OnGround(28, 32),    // 20
      OnGround(0, 32),     // 21
      OnGround(-30, -4),   // 22
      OnGround(30, 8),     // 23
      OnGround(-14, 32),   // 24
      OnGround(14, 32),    // 25
      OnGround(-24, 20),   // 26
  };
  ConnectWaypoints(t, 22);
  AddGuard(t, 4, 180);
  AddGuard(t, 5, 180);
  AddGuard(t, 6, 180);
  AddGuard(t, 7, 180);
  AddGuard(t, 10, 180);
  AddGuard(t, 11, 200);
  AddGuard(t, 15, 180);
  AddGuard(t, 17, 180);
  AddPatrol(t, {19, 21, 20, 21});
  AddGuard(t, 18, 150);
  AddPatrol(t, {12, 26, 22});
  level.afterKillItem = ItemOver(t, 16);
  // The bone raises the crypt's guardian in the courtyard, seen from the gate.
  level.skeletonScene = SkeletonSceneSettings{.at = OnGround(0, 10), .yaw = 180, .cameraAt = {0, 1.8f, 1.5f}};

  // Health packs for the harder fight.
  level.pickups = {{PickupKind::Health, t.waypoints.at(2)}, {PickupKind::Health, t.waypoints.at(7)}};
  level.objective = "Break into the crypt of bones: eliminate all 11 enemies";
  level.objective2 = "Through the gate or a breach in the courtyard wall; the last bone lies inside";
  level.picture = "briefing_crypt";
  return level;
}

}  // namespace scenes::halloween
