// The Halloween campaign, levels 1 to 5: a graveyard gate, a pumpkin patch, a haunted chapel, a crooked
// village and a witch's mill, at night. The player comes in from the south, facing north; the bone appears
// on a waypoint after the last kill.
#include <string>

#include "scenes/levels/halloween_levels.h"
#include "scenes/levels/level_pieces.h"

namespace scenes::halloween {

using namespace pieces;

MissionLevelTable GraveyardGate() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "GraveyardGate";
  AddYard(t, {-20, -25}, {20, 25}, 2.4f, kIronFence);
  // The gate in an inner railing, the graves beyond it and the mausoleum at the back.
  AddWall(t, "RailingWest", {-20, -14}, {-2, -14}, 2.2f, 0.2f, kIronFence);
  AddWall(t, "RailingEast", {2, -14}, {20, -14}, 2.2f, 0.2f, kIronFence);
  AddBuilding(t, "Mausoleum", {0, 15}, {6, 6}, 4, {{Side::South, 0, 1.6f}}, kNightStone, &kNightRoof);
  AddGraveRow(t, "GraveA", -14, -8, 4, 3);
  AddGraveRow(t, "GraveB", 6, -8, 4, 3);
  AddGraveRow(t, "GraveC", -14, -2, 4, 3);
  AddGraveRow(t, "GraveD", 6, -2, 4, 3);
  AddGraveRow(t, "GraveE", -14, 4, 4, 3);
  AddGraveRow(t, "GraveF", 6, 4, 4, 3);
  AddBox(t, "DeadTree1", {-16, 18}, {0.5f, 4, 0.5f}, kDeadWood);
  AddBox(t, "DeadTree2", {15, -18}, {0.5f, 4, 0.5f}, kDeadWood);
  AddBox(t, "Pumpkin1", {-3, -17}, {0.7f, 0.7f, 0.7f}, kPumpkin);
  AddBox(t, "Pumpkin2", {4, 9}, {0.7f, 0.7f, 0.7f}, kPumpkin, 30);
  AddBox(t, "Pumpkin3", {-8, 12}, {0.7f, 0.7f, 0.7f}, kPumpkin, 10);

  t.playerStart = OnGround(0, -21);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -21),    // 0 the start
      OnGround(0, -14),    // 1 in the gate
      OnGround(-12, -11),  // 2
      OnGround(12, -11),   // 3
      OnGround(0, -5),     // 4
      OnGround(-10, 1),    // 5 among the graves
      OnGround(10, 7),     // 6
      OnGround(0, 9.5f),   // 7 before the mausoleum
      OnGround(0, 15),     // 8 in the mausoleum
      OnGround(-17, -5),   // 9
      OnGround(17, -5),    // 10
      OnGround(-17, 10),   // 11
      OnGround(17, 12),    // 12
      OnGround(-10, 21),   // 13
      OnGround(10, 21),    // 14
      OnGround(-10, 7),    // 15
      OnGround(10, 1),     // 16
      OnGround(0, 1),      // 17
      OnGround(-8, -21),   // 18
      OnGround(8, -21),    // 19
      OnGround(-4, -11),   // 20
      OnGround(4, -11),    // 21
      OnGround(-17, -11),  // 22
      OnGround(17, -11),   // 23
  };
  ConnectWaypoints(t, 20);
  AddGuard(t, 5, 180);
  AddGuard(t, 6, 200);
  AddGuard(t, 7, 180);
  level.afterKillItem = ItemOver(t, 8);

  level.objective = "Open the graveyard: eliminate all 3 enemies";
  level.objective2 = "Then take the bone from the mausoleum";
  level.picture = "briefing_graveyard";
  return level;
}

MissionLevelTable PumpkinPatch() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "PumpkinPatch";
  AddYard(t, {-28, -28}, {28, 28}, 2.2f, kDeadWood);
  AddBuilding(t, "Shack", {-16, 17}, {6, 5}, 2.8f, {{Side::South, 0, 1.6f}}, kDeadWood, &kNightRoof);
  AddBuilding(t, "Storehouse", {16, 18}, {8, 6}, 3.5f, {{Side::West, 0, 1.6f}}, kPurpleWall, &kNightRoof);
  // The patch: rows of big pumpkins, two scarecrows and low hedges.
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 4; ++i)
      AddBox(t, "Pumpkin" + std::to_string(row * 4 + i + 1),
             {-9.0f + 6.0f * static_cast<float>(i), -10.0f + 6.0f * static_cast<float>(row)},
             {0.9f, 0.8f, 0.9f}, kPumpkin, static_cast<float>(i * 17 + row * 5));
  const auto scarecrow = [&](const std::string& name, glm::vec2 at) {
    AddBox(t, name + "Post", at, {0.25f, 2.2f, 0.25f}, kDeadWood);
    t.blocks.push_back(
        {name + "Arms", {at.x, 1.7f, at.y}, {1.6f, 0.15f, 0.15f}, {}, kDeadWood.material, kDeadWood.color});
  };
  scarecrow("ScarecrowWest", {-12, -1});
  scarecrow("ScarecrowEast", {12, -7});
  AddWall(t, "HedgeWest", {-26, 6}, {-14, 6}, 1.1f, 0.8f, kDeadWood);
  AddWall(t, "HedgeEast", {8, 8}, {22, 8}, 1.1f, 0.8f, kDeadWood);
  AddBox(t, "Cart", {2, 14}, {1.8f, 1.2f, 3}, kNightCrate, 60);
  AddBox(t, "Crate1", {-24, -22}, {1.2f, 1.2f, 1.2f}, kNightCrate);
  AddBox(t, "Crate2", {23, -20}, {1.2f, 1.2f, 1.2f}, kNightCrate, 20);

  t.playerStart = OnGround(0, -24);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -24),    // 0 the start
      OnGround(-12, -18),  // 1
      OnGround(12, -18),   // 2
      OnGround(-6, -7),    // 3 in the patch
      OnGround(6, -7),     // 4
      OnGround(0, 5),      // 5
      OnGround(-16, 11),   // 6 before the shack
      OnGround(-16, 17),   // 7 in the shack
      OnGround(9, 18),     // 8 at the storehouse door
      OnGround(16, 18),    // 9 in the storehouse
      OnGround(-22, 0),    // 10
      OnGround(22, 0),     // 11
      OnGround(-22, 24),   // 12
      OnGround(22, 24),    // 13
      OnGround(0, 22),     // 14
      OnGround(-6, 11),    // 15
      OnGround(14, -3),    // 16
      OnGround(-22, -12),  // 17
      OnGround(22, -12),   // 18
  };
  ConnectWaypoints(t, 26);
  AddGuard(t, 6, 180);
  AddGuard(t, 9, 270);
  AddGuard(t, 5, 180);
  AddPatrol(t, {3, 10, 17});
  AddGuard(t, 16, 200);
  level.afterKillItem = ItemOver(t, 14);

  // Health packs among the pumpkins.
  level.pickups = {{PickupKind::Health, t.waypoints.at(2)},
                   {PickupKind::Health, t.waypoints.at(5)},
                   {PickupKind::EnergyDrink, t.waypoints.at(3)}};
  level.objective = "Clear the pumpkin patch: eliminate all 5 enemies";
  level.objective2 = "The shack and the storehouse hide the last of them; the bone turns up by the cart";
  level.picture = "briefing_pumpkin_patch";
  return level;
}

MissionLevelTable HauntedChapel() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "HauntedChapel";
  AddYard(t, {-25, -30}, {25, 30}, 3, kNightStone);
  AddBuilding(t, "Chapel", {0, 14}, {10, 16}, 5, {{Side::South, 0, 2}, {Side::East, 2, 1.6f}}, kPurpleWall,
              &kNightRoof);
  AddBox(t, "BellTower", {-9, 20}, {3, 9, 3}, kNightStone);
  // Pews in the nave, the altar at its north end.
  AddBox(t, "PewWest1", {-2.5f, 10}, {3, 0.9f, 0.6f}, kDeadWood);
  AddBox(t, "PewEast1", {2.5f, 10}, {3, 0.9f, 0.6f}, kDeadWood);
  AddBox(t, "PewWest2", {-2.5f, 13}, {3, 0.9f, 0.6f}, kDeadWood);
  AddBox(t, "PewEast2", {2.5f, 13}, {3, 0.9f, 0.6f}, kDeadWood);
  AddBox(t, "Altar", {0, 20.5f}, {2.4f, 1.1f, 1}, kNightStone);
  // The lych gate in the churchyard wall, and the graves.
  AddWall(t, "ChurchyardWallWest", {-25, -12}, {-2, -12}, 1.1f, 0.5f, kNightStone);
  AddWall(t, "ChurchyardWallEast", {2, -12}, {25, -12}, 1.1f, 0.5f, kNightStone);
  AddGraveRow(t, "GraveA", -18, -4, 3.5f, 4);
  AddGraveRow(t, "GraveB", 8, -4, 3.5f, 4);
  AddGraveRow(t, "GraveC", -18, 2, 3.5f, 3);
  AddGraveRow(t, "GraveD", 12, 2, 3.5f, 3);
  AddBox(t, "DeadTree", {16, 20}, {0.5f, 4.5f, 0.5f}, kDeadWood);
  AddBox(t, "Pumpkin1", {-4, -16}, {0.7f, 0.7f, 0.7f}, kPumpkin);
  AddBox(t, "Pumpkin2", {6, 4}, {0.7f, 0.7f, 0.7f}, kPumpkin, 25);

  t.playerStart = OnGround(0, -26);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -26),    // 0 the start
      OnGround(0, -12),    // 1 in the lych gate
      OnGround(-14, -18),  // 2
      OnGround(14, -18),   // 3
      OnGround(0, -1),     // 4
      OnGround(-12, -1),   // 5 among the graves
      OnGround(12, -1),    // 6
      OnGround(0, 3),      // 7 before the chapel
      OnGround(0, 8),      // 8 in the nave
      OnGround(0, 18),     // 9 before the altar
      OnGround(9, 16),     // 10 at the side door
      OnGround(-21, 8),    // 11
      OnGround(20, 6),     // 12
      OnGround(-14, 26),   // 13
      OnGround(12, 26),    // 14
      OnGround(-21, 20),   // 15
      OnGround(20, 14),    // 16
  };
  ConnectWaypoints(t, 22);
  AddGuard(t, 8, 180);
  AddGuard(t, 9, 180);
  AddGuard(t, 5, 180);
  AddGuard(t, 6, 170);
  AddPatrol(t, {11, 15, 13});
  AddGuard(t, 14, 220);
  level.afterKillItem = ItemOver(t, 9);

  level.objective = "Cleanse the chapel: eliminate all 6 enemies in 120 seconds";
  level.objective2 = "Through the lych gate and the graves to the altar, where the bone waits";
  level.picture = "briefing_chapel";
  level.timer = TimerSettings{.seconds = 120};
  return level;
}

MissionLevelTable CrookedVillage() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "CrookedVillage";
  AddYard(t, {-30, -28}, {30, 28}, 2.6f, kNightStone);
  AddBuilding(t, "HouseA", {-15, 12}, {7, 6}, 3.2f, {{Side::South, 0, 1.6f}}, kPurpleWall, &kNightRoof);
  AddBuilding(t, "HouseB", {14, 14}, {8, 6}, 3.4f, {{Side::West, 0, 1.6f}}, kNightStone, &kNightRoof);
  AddBuilding(t, "HouseC", {-14, -10}, {6, 6}, 3, {{Side::East, 0, 1.6f}}, kDeadWood, &kNightRoof);
  AddBuilding(t, "HouseD", {15, -8}, {7, 5}, 3, {{Side::North, 0, 1.6f}}, kPurpleWall, &kNightRoof);
  // Fences leaning every way, a toppled cart, lanterns carved from pumpkins.
  AddWall(t, "FenceA", {-6, -4}, {-2, 1}, 1.2f, 0.2f, kDeadWood);
  AddWall(t, "FenceB", {3, 4}, {8, 2}, 1.2f, 0.2f, kDeadWood);
  AddWall(t, "FenceC", {-24, 2}, {-19, 5}, 1.2f, 0.2f, kDeadWood);
  AddWall(t, "FenceD", {20, 4}, {25, 0}, 1.2f, 0.2f, kDeadWood);
  AddBox(t, "Cart", {0, 16}, {1.8f, 1.2f, 3}, kNightCrate, 75);
  AddBox(t, "Well", {0, -12}, {2, 1, 2}, kNightStone, 45);
  AddBox(t, "Lantern1", {-8, 8}, {0.7f, 0.7f, 0.7f}, kPumpkin);
  AddBox(t, "Lantern2", {8, 10}, {0.7f, 0.7f, 0.7f}, kPumpkin, 20);
  AddBox(t, "Lantern3", {-4, -20}, {0.7f, 0.7f, 0.7f}, kPumpkin, 40);
  AddBox(t, "Crate1", {24, 22}, {1.2f, 1.2f, 1.2f}, kNightCrate, 30);
  AddBox(t, "Crate2", {-25, -20}, {1.2f, 1.2f, 1.2f}, kNightCrate);

  t.playerStart = OnGround(0, -24);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -24),    // 0 the start
      OnGround(-10, -20),  // 1
      OnGround(10, -18),   // 2
      OnGround(6, -12),    // 3
      OnGround(-7, -10),   // 4 at house C's door
      OnGround(-14, -10),  // 5 in house C
      OnGround(15, -3),    // 6 at house D's door
      OnGround(15, -8),    // 7 in house D
      OnGround(0, 6),      // 8 the square
      OnGround(-15, 6),    // 9 before house A
      OnGround(-15, 12),   // 10 in house A
      OnGround(7, 14),     // 11 at house B's door
      OnGround(14, 14),    // 12 in house B
      OnGround(-24, 22),   // 13
      OnGround(0, 23),     // 14
      OnGround(24, 16),    // 15
      OnGround(-24, -6),   // 16
      OnGround(25, -14),   // 17
      OnGround(-6, 3),     // 18
  };
  ConnectWaypoints(t, 26);
  AddGuard(t, 5, 90);
  AddGuard(t, 6, 180);
  AddGuard(t, 8, 180);
  AddGuard(t, 10, 180);
  AddGuard(t, 11, 200);
  AddPatrol(t, {13, 14, 15, 14});
  level.afterKillItem = ItemOver(t, 14);
  // The houses stay quiet until the player comes near: the south ones past the well, the north ones from
  // the square's west side.
  level.alertZones = {{.at = t.waypoints.at(3), .size = {6, 4, 6}, .wakes = {0, 1}},
                      {.at = t.waypoints.at(18), .size = {6, 4, 6}, .wakes = {3, 4}}};

  level.objective = "Sweep the crooked village: eliminate all 6 enemies";
  level.objective2 = "The houses wake as you pass; the bone lies by the north wall";
  level.picture = "briefing_crooked_village";
  return level;
}

MissionLevelTable WitchMill() {
  MissionLevelTable level;
  LevelTable& t = level.world;
  t.name = "WitchMill";
  AddYard(t, {-30, -30}, {30, 30}, 2.6f, kDeadWood);
  AddBox(t, "MillTower", {12, 18}, {5, 9, 5}, kNightStone);
  t.blocks.push_back(
      {"MillSails", {12, 7, 15.2f}, {9, 0.6f, 0.3f}, {0, 0, 35}, kDeadWood.material, kDeadWood.color});
  AddBuilding(t, "MillHouse", {-12, 18}, {10, 7}, 3.4f, {{Side::South, -2, 1.8f}, {Side::East, 0, 1.6f}},
              kPurpleWall, &kNightRoof);
  AddBox(t, "MillPond", {-14, -6}, {10, 0.05f, 7}, {render::Material::Water, {0.10f, 0.08f, 0.20f, 1.0f}});
  // Crates of the witch's stores, stacked in the yard.
  AddBox(t, "CrateStackA1", {0, 6}, {1.3f, 1.2f, 1.3f}, kNightCrate);
  AddBox(t, "CrateStackA2", {1.5f, 6.3f}, {1.3f, 1.2f, 1.3f}, kNightCrate, 15);
  AddBox(t, "CrateStackB1", {14, 2}, {1.3f, 1.2f, 1.3f}, kNightCrate, 30);
  AddBox(t, "CrateStackB2", {15.2f, 3.4f}, {1.2f, 1.2f, 1.2f}, kNightCrate);
  AddBox(t, "CrateStackC1", {-20, 6}, {1.3f, 1.2f, 1.3f}, kNightCrate);
  AddBox(t, "CrateStackC2", {6, -10}, {1.3f, 1.2f, 1.3f}, kNightCrate, 40);
  AddBox(t, "Cauldron", {2, 20}, {1.6f, 1, 1.6f}, {render::Material::Metal, {0.10f, 0.10f, 0.12f, 1.0f}});
  AddWall(t, "StoneWallWest", {-30, 2}, {-22, 2}, 1.2f, 0.6f, kNightStone);
  AddWall(t, "StoneWallEast", {20, -4}, {30, -4}, 1.2f, 0.6f, kNightStone);
  AddBox(t, "DeadTree1", {-4, -20}, {0.5f, 4.5f, 0.5f}, kDeadWood);
  AddBox(t, "DeadTree2", {22, -20}, {0.5f, 4, 0.5f}, kDeadWood);
  AddBox(t, "Pumpkin", {-6, 10}, {0.7f, 0.7f, 0.7f}, kPumpkin);

  t.playerStart = OnGround(0, -26);
  t.playerYaw = 0;
  t.waypoints = {
      OnGround(0, -26),    // 0 the start
      OnGround(-14, -20),  // 1
      OnGround(12, -20),   // 2
      OnGround(0, -8),     // 3
      OnGround(-14, -6),   // 4 on the pond's edge
      OnGround(14, -10),   // 5
      OnGround(-4, 4),     // 6 behind the crates
      OnGround(18, 6),     // 7
      OnGround(-14, 11),   // 8 before the mill house
      OnGround(-14, 18),   // 9 in the mill house
      OnGround(-3, 18),    // 10 at its side door
      OnGround(4, 24),     // 11 by the cauldron
      OnGround(20, 24),    // 12 behind the mill
      OnGround(5, 12),     // 13
      OnGround(-25, 10),   // 14
      OnGround(-25, -14),  // 15
      OnGround(25, -14),   // 16
      OnGround(25, 8),     // 17
      OnGround(-22, 25),   // 18
      OnGround(12, 11),    // 19 before the mill
  };
  ConnectWaypoints(t, 22);
  AddGuard(t, 6, 180);
  AddGuard(t, 7, 200);
  AddGuard(t, 9, 180);
  AddGuard(t, 11, 180);
  AddGuard(t, 12, 240);
  AddPatrol(t, {4, 14, 15});
  AddPatrol(t, {5, 16, 17});
  level.afterKillItem = ItemOver(t, 19);

  // Two crates by the gate, each hiding a grenade, and one more grenade further in.
  level.crates = {{t.playerStart + glm::vec3(3, 0, 2), 20, PickupKind::Grenade},
                  {t.playerStart + glm::vec3(-3, 0, 2), -15, PickupKind::Grenade}};
  level.pickups = {{PickupKind::Grenade, t.waypoints.at(2)}, {PickupKind::Health, t.waypoints.at(4)}};
  level.objective = "Raid the witch's mill: eliminate all 7 enemies";
  level.objective2 = "Her stores are stacked in the yard; the bone turns up at the mill's foot";
  level.picture = "briefing_witch_mill";
  return level;
}

}  // namespace scenes::halloween
