// What recording costs a frame: a headless mission frame (level 1, the player standing while the enemies
// patrol) with the recorder attached (its frame digest and the services' settling before the frame) against
// the same frames without it, alternating in one run. "vs_unrecorded" is the ratio of the two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "app/console.h"
#include "app/game_runtime.h"
#include "app/headless.h"
#include "app/replay/recorder.h"
#include "paired_timing.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/engine.h"

namespace {

void BM_RecordedMissionFrameAgainstAnUnrecordedOne(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kFrames = 60;
  constexpr double kFrame = 1.0 / 60.0;
  app::AppOptions options;
  options.headless = true;
  options.quiet = true;
  options.profile = ":memory:";
  options.replaying = true;  // no data folder
  engine::SilentAudioOutput audio;
  app::GameRuntime runtime(options, audio);
  app::Console console(runtime.engine(), [&runtime] { runtime.Frame(kFrame, true); });
  app::AddGameCommands(console, runtime);
  runtime.Start();
  // As the console starts: past the splash, then the first visit up to level 1's play.
  for (int i = 0; i < 600 && (i < 2 || runtime.engine().activeSceneIndex() == 0); ++i)
    runtime.Frame(kFrame, true);
  std::ostringstream ignored;
  for (const char* line :
       {"wait 5", "press Yes", "press buttonCloseWindow", "press Play", "press Buy", "press Yes", "press OK",
        "press Select", "wait 1.2", "press Continue", "press level[0]", "wait 2.1", "press OK"})
    console.Execute(line, ignored);
  if (runtime.engine().activeSceneName() != "GamePlay") {
    state.SkipWithError(("the mission never came up: " + ignored.str()).c_str());
    return;
  }
  app::replay::Recorder recorder(runtime, app::replay::StartOf(runtime, options));
  const auto time_frames = [&](bool recorded) {
    runtime.SetFrameObserver(recorded ? &recorder : nullptr);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kFrames; ++i) runtime.Frame(kFrame, true);
    return Clock::now() - start;
  };
  bench_support::TimeAgainstBaseline(
      state, [&] { return time_frames(true); }, [&] { return time_frames(false); },
      {"recorded_us", "unrecorded_us", "vs_unrecorded", 1e-6, kFrames});
  runtime.SetFrameObserver(&recorder);  // the recorder lets go of it when it goes
}
BENCHMARK(BM_RecordedMissionFrameAgainstAnUnrecordedOne)->UseManualTime();

}  // namespace
