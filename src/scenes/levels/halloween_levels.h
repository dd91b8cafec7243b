#pragma once

#include "scenes/mission_level_table.h"

// The Halloween campaign's levels, one function each, in campaign order. Every level ends with the bone,
// which appears after the last kill.
namespace scenes::halloween {

MissionLevelTable GraveyardGate();   // 1
MissionLevelTable PumpkinPatch();    // 2
MissionLevelTable HauntedChapel();   // 3
MissionLevelTable CrookedVillage();  // 4
MissionLevelTable WitchMill();       // 5
MissionLevelTable HollowFields();    // 6
MissionLevelTable BellTower();       // 7
MissionLevelTable BlackMarsh();      // 8
MissionLevelTable BoneYard();        // 9
MissionLevelTable CryptOfBones();    // 10

}  // namespace scenes::halloween
