#pragma once

#include <string>

#include "app/app_options.h"

namespace app {

// The console frontend: reads commands from --script, a pipe or the terminal until `quit` or the end of
// the input. Returns the process exit code.
int RunHeadless(const AppOptions& options);

class GameRuntime;
// What a second copy of the game says when another one holds the profile.
std::string InUseMessage(const GameRuntime& runtime);

}  // namespace app
