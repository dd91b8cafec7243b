// Headless start-up: from nothing to the first frame of the main menu, against an engine that starts on an
// empty scene (the baseline of the same run).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/game_runtime.h"
#include "paired_timing.h"
#include "platform/audio/audio_output.h"
#include "support/test_world.h"

namespace {

void BM_HeadlessStartToMainMenu(benchmark::State& state) {
  app::AppOptions options;
  options.headless = true;
  options.quiet = true;
  options.profile = ":memory:";
  options.data_dir = "/tmp/steeldrop-bench";
  for (auto _ : state) {
    engine::SilentAudioOutput audio;
    app::GameRuntime runtime(options, audio);
    runtime.Start();
    int frames = 0;
    while (runtime.engine().activeSceneName() != "MainMenu" && frames < 600) {
      runtime.Frame(1.0 / 60.0, true);
      ++frames;
    }
    runtime.Frame(1.0 / 60.0, true);  // the menu's first frame
    benchmark::DoNotOptimize(frames);
  }
}
BENCHMARK(BM_HeadlessStartToMainMenu)->Unit(benchmark::kMillisecond);

void BM_EmptyEngineFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    testing_support::TestWorld w;
    w.engine.scenes().Register(0, "Empty", [](engine::Engine& e) { e.CreateObject("root"); });
    w.engine.LoadScene(0);
    w.engine.Step(1.0 / 60.0);
  }
}
BENCHMARK(BM_EmptyEngineFirstFrame)->Unit(benchmark::kMillisecond);

// A settled headless frame of the main menu, with the ad network and analytics up, against an empty
// engine's frame; both loops run in the same iteration, alternating which goes first. "vs_empty" is the
// ratio of the two for this run.
void BM_HeadlessMenuFrameAgainstAnEmptyEngineFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kFrames = 100;
  constexpr double kFrame = 1.0 / 60.0;
  app::AppOptions options;
  options.headless = true;
  options.quiet = true;
  options.profile = ":memory:";
  options.data_dir = "/tmp/steeldrop-bench";
  engine::SilentAudioOutput audio;
  app::GameRuntime runtime(options, audio);
  runtime.Start();
  for (int frames = 0; runtime.engine().activeSceneName() != "MainMenu" && frames < 600; ++frames) {
    runtime.Frame(kFrame, true);
  }
  if (runtime.engine().activeSceneName() != "MainMenu") {
    state.SkipWithError("the main menu never came up");
    return;
  }
  testing_support::TestWorld empty;
  empty.engine.scenes().Register(0, "Empty", [](engine::Engine& e) { e.CreateObject("root"); });
  empty.engine.LoadScene(0);
  empty.engine.Step(kFrame);

  auto time_menu = [&] {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kFrames; ++i) runtime.Frame(kFrame, true);
    return Clock::now() - start;
  };
  auto time_empty = [&] {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kFrames; ++i) empty.engine.Step(kFrame);
    return Clock::now() - start;
  };
  bench_support::TimeAgainstBaseline(state, time_menu, time_empty,
                                     {"menu_us", "empty_us", "vs_empty", 1e-6, kFrames});
}
BENCHMARK(BM_HeadlessMenuFrameAgainstAnEmptyEngineFrame)->UseManualTime();

}  // namespace
