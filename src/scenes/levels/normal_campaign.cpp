#include "scenes/levels/normal_levels.h"

namespace scenes {

std::vector<MissionLevelTable> NormalCampaignLevels() {
  using namespace normal;
  return {MissionLevelTable{}, TrainingBase(),    SupplyDepot(),    Farmstead(),
          AmmunitionDump(),    RadarHill(),       RoadCheckpoint(), HillVillage(),
          SniperPost(),        CommandCompound(), Airfield()};
}

}  // namespace scenes
