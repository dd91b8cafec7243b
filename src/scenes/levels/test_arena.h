#pragma once

#include "scenes/level_table.h"

namespace engine {
class Engine;
}

namespace scenes {

// A small walled yard used by the kit's tests and benchmarks (not a level of either campaign): a wall to
// hide behind, a ramp, a step, crates, and three soldiers, with a waypoint ring around the middle wall.
LevelTable TestArena();

// The same yard with `count` soldiers spread over it (the frame benchmark).
LevelTable CrowdedArena(int count);

// A scene of the arena (for `steeldrop --arena`, tests and benchmarks).
void BuildArenaScene(engine::Engine& engine);

}  // namespace scenes
