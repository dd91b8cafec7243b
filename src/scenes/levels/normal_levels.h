#pragma once

#include "scenes/mission_level_table.h"

// The normal campaign's levels, one function each, in campaign order.
namespace scenes::normal {

MissionLevelTable TrainingBase();     // 1
MissionLevelTable SupplyDepot();      // 2
MissionLevelTable Farmstead();        // 3
MissionLevelTable AmmunitionDump();   // 4
MissionLevelTable RadarHill();        // 5
MissionLevelTable RoadCheckpoint();   // 6
MissionLevelTable HillVillage();      // 7
MissionLevelTable SniperPost();       // 8
MissionLevelTable CommandCompound();  // 9
MissionLevelTable Airfield();         // 10

}  // namespace scenes::normal
