#include "scenes/levels/normal_levels.h"

namespace scenes {

std::vector<MissionLevelTable> NormalCampaignLevels() {
  using namespace normal;
  // Worked out once (joining the waypoints tests every pair against every block), then copied.
  static const std::vector<MissionLevelTable> levels{
      MissionLevelTable{}, TrainingBase(), SupplyDepot(), Farmstead(),       AmmunitionDump(), RadarHill(),
      RoadCheckpoint(),    HillVillage(),  SniperPost(),  CommandCompound(), Airfield()};
  return levels;
}

}  // namespace scenes
