#include "scenes/mission_level_builder.h"

namespace scenes {

void BuildLevelDrop(MissionBuild&, engine::GameObject&, const MissionLevelTable&) {}

}  // namespace scenes
