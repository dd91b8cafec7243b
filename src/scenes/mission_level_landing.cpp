#include "scenes/mission_level_builder.h"

namespace scenes {

void BuildLandingFlight(MissionBuild&, engine::GameObject&, const DropSettings&) {}

}  // namespace scenes
