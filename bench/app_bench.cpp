// Headless start-up: from nothing to the first frame of the main menu, against an engine that starts on an
// empty scene (the baseline of the same run).
#include <benchmark/benchmark.h>

#include "app/game_runtime.h"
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

}  // namespace
