#include "scenes/mission_level_builder.h"

namespace scenes {

void BuildLevelRoute(MissionBuild&, engine::GameObject&, const MissionLevelTable&) {}

}  // namespace scenes
