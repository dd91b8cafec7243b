/*
 * Parses the options and hands the run to one frontend: a replay first, then the window if it is
 * built in and a display exists, otherwise the console.
 */
#include <cstdlib>

#include "app/app_options.h"
#include "app/headless.h"
#include "app/replay/run_replay.h"

#ifdef STEELDROP_WITH_DESKTOP
#include "app/desktop/desktop_app.h"
#endif

namespace {

bool DisplayAvailable() {
  // A variable that is set but empty counts as no display.
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions options;
  if (auto exit_code = app::ParseOptions(argc, argv, options)) return *exit_code;
#ifdef STEELDROP_WITH_DESKTOP
  if (!options.replay.empty() && options.window && DisplayAvailable()) return app::RunDesktopReplay(options);
#endif
  if (!options.replay.empty()) return app::RunReplay(options);
  if (!options.script.empty() && options.screenshot.empty()) options.headless = true;
#ifdef STEELDROP_WITH_DESKTOP
  if (!options.headless && DisplayAvailable()) return app::RunDesktop(options);
#else
  (void)DisplayAvailable;
#endif
  // Also reached when a window was wanted but none is possible; GameRuntime reads this flag to
  // choose console links and ad answers.
  options.headless = true;
  return app::RunHeadless(options);
}
