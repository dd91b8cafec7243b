#pragma once

#include <string>

#include "app/app_options.h"

namespace app {

// The console frontend: reads commands from --script, a pipe or the terminal until `quit` or the end of
// the input. Returns the process exit code.
int RunHeadless(const AppOptions& options);

class Console;
class GameRuntime;
// The console's commands beyond its own: the ads, the mission, the analytics events.
void AddGameCommands(Console& console, GameRuntime& runtime);
// What a second copy of the game says when another one holds the profile.
std::string InUseMessage(const GameRuntime& runtime);

}  // namespace app
