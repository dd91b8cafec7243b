#include <iostream>

#include "app/desktop/desktop_app.h"
#include "app/game_runtime.h"
#include "app/replay/replayer.h"
#include "app/replay/run_replay.h"

namespace app {

int RunDesktopReplay(const AppOptions& options) {
  const auto recording = replay::LoadRecording(options.replay, std::cerr);
  if (!recording) return 2;
  desktop::DesktopConfig config;
  config.window = {.width = options.width, .height = options.height, .fullscreen = options.fullscreen};
  config.holdInBackground = false;  // the recording decides when the game was in the background
  config.watchOnly = true;
  std::string error;
  auto window = desktop::DesktopApp::Open(config, error);
  if (!window) {
    std::cerr << "steeldrop: no window (" << error << "); playing the recording back headless\n";
    return RunReplay(options);
  }
  GameRuntime runtime(replay::ReplayOptions(recording->start), window->audio(), &window->video());
  window->Attach({.engine = &runtime.engine(),
                  .ads = &runtime.ads(),
                  .frame = [&runtime](double seconds, const std::function<void()>& draw) {
                    runtime.Frame(seconds, true, draw);
                  }});
  // Each recorded frame is stepped and drawn at its own length, at about the pace it was played.
  const replay::ReplayResult result =
      replay::PlayOn(runtime, *recording, [&window](replay::Replayer& player) {
        player.SetFrameRunner([&window](double seconds) { return window->Step(seconds); });
      });
  return replay::ReportReplay(*recording, result, std::cout);
}

}  // namespace app
