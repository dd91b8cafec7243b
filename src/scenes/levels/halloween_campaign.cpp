#include "scenes/levels/halloween_levels.h"

namespace scenes {

std::vector<MissionLevelTable> HalloweenCampaignLevels() {
  using namespace halloween;
  // Worked out once (joining the waypoints tests every pair against every block), then copied.
  static const std::vector<MissionLevelTable> levels{
      MissionLevelTable{}, GraveyardGate(), PumpkinPatch(), HauntedChapel(), CrookedVillage(), WitchMill(),
      HollowFields(),      BellTower(),     BlackMarsh(),   BoneYard(),      CryptOfBones()};
  return levels;
}

}  // namespace scenes
