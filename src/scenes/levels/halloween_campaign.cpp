#include "scenes/levels/halloween_levels.h"

namespace scenes {

std::vector<MissionLevelTable> HalloweenCampaignLevels() {
  using namespace halloween;
  // Worked out once (joining the waypoints tests every pair against every block), then copied.
  static const std::vector<MissionLevelTable> levels = [] {
    std::vector<MissionLevelTable> all{MissionLevelTable{}, GraveyardGate(), PumpkinPatch(), HauntedChapel(),
                                       CrookedVillage(),    WitchMill(),     HollowFields(), BellTower(),
                                       BlackMarsh(),        BoneYard(),      CryptOfBones()};
    // The campaign's nights stand on dark, dead earth instead of the normal campaign's grass.
    for (MissionLevelTable& level : all) level.world.groundColor = {0.22f, 0.18f, 0.14f, 1.0f};
    return all;
  }();
  return levels;
}

}  // namespace scenes
