#pragma once

namespace engine {
class Engine;
}

namespace app {

class Console;

// The commands that play a mission: `world`, `player`, `look YAW [PITCH]`, `turn DEGREES`,
// `move FORWARD RIGHT SECONDS`, `jump`, `fire [N]`, `reload`, `weapon SLOT`, `grenade`, `bot [SECONDS]` and
// `time` (time scale, fixed step, the mission's state). Each acts through the player's input, as a keyboard
// and mouse would; outside a mission each answers `error:`.
void AddMissionCommands(Console& console, engine::Engine& engine);

}  // namespace app
