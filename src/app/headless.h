#pragma once

#include "app/app_options.h"

namespace app {

// The console frontend: reads commands from --script, a pipe or the terminal until `quit` or the end of
// the input. Returns the process exit code.
int RunHeadless(const AppOptions& options);

}  // namespace app
