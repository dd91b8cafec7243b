#include "scenes/levels/halloween_levels.h"

namespace scenes {

std::vector<MissionLevelTable> HalloweenCampaignLevels() {
  using namespace halloween;
  return {MissionLevelTable{}, GraveyardGate(), PumpkinPatch(), HauntedChapel(),
          CrookedVillage(),    WitchMill(),     HollowFields(), BellTower(),
          BlackMarsh(),        BoneYard(),      CryptOfBones()};
}

}  // namespace scenes
