#include "scenes/mission_level_builder.h"

namespace scenes {

void BuildLevelScripted(MissionBuild&, engine::GameObject&, const MissionLevelTable&) {}

}  // namespace scenes
