// Frame costs of the window on whatever renderer the display has (Mesa's llvmpipe under Xvfb in CI), with
// vertical sync off so that frames run as fast as they can. The baseline, run first in the same process, is
// the same window with nothing on its canvas: the ratio shows what drawing the main menu adds.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_desktop
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/desktop/desktop_app.h"
#include "app/game_runtime.h"
#include "platform/engine/recording_device.h"
#include "platform/store/profile_store.h"
#include "platform/ui/screen_query.h"
#include "platform/ui/widgets.h"

namespace {

using app::desktop::DesktopApp;
using app::desktop::FrameStats;

double g_empty_frame = 0;  // median seconds of the baseline

std::unique_ptr<DesktopApp> OpenWindow(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  app::desktop::DesktopConfig config;
  config.pace = false;
  config.brandCardSeconds = 0.1;
  std::string error;
  auto window = DesktopApp::Open(config, error);
  if (!window) state.SkipWithError(error.c_str());
  return window;
}

void Report(benchmark::State& state, const FrameStats& stats) {
  const FrameStats::Sample m = stats.Median();
  state.counters["frame_ms"] = m.frame * 1e3;
  state.counters["logic_ms"] = m.logic * 1e3;
  state.counters["draw_ms"] = m.draw * 1e3;
  state.counters["logic_share"] = m.frame > 0 ? m.logic / m.frame : 0;
}

void BM_EmptyCanvasFrame(benchmark::State& state) {
  auto window = OpenWindow(state);
  if (!window) return;
  engine::Log log;
  auto profile = store::ProfileStore::Open(":memory:", log);
  engine::RecordingDevice device;
  engine::Engine game(
      {.log = &log, .profile = profile.get(), .audio = &window->audio(), .device = device.services()});
  game.quality().vSyncCount = 0;
  window->Attach(
      {.engine = &game, .ads = nullptr, .frame = [&game](double s, const std::function<void()>& draw) {
         game.Simulate(s);
         draw();
         game.EndFrame();
       }});
  for (int i = 0; i < 10; ++i) window->Step(1.0 / 60);
  for (auto _ : state) window->Step(1.0 / 60);
  Report(state, window->stats());
  g_empty_frame = window->stats().Median().frame;
}
BENCHMARK(BM_EmptyCanvasFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The real main menu on a fresh profile, past the first visit's consent question and reward calendar.
void BM_MainMenuFrame(benchmark::State& state) {
  auto window = OpenWindow(state);
  if (!window) return;
  const auto dir = std::filesystem::temp_directory_path() / ("steeldrop-bench-" + std::to_string(getpid()));
  app::AppOptions options;
  options.data_dir = dir.string();
  options.quiet = true;
  {
    app::GameRuntime runtime(options, window->audio(), &window->video());
    engine::Engine& game = runtime.engine();
    window->Attach({.engine = &game,
                    .ads = &runtime.ads(),
                    .frame = [&runtime](double s, const std::function<void()>& draw) {
                      runtime.Frame(s, false, draw);
                    }});
    runtime.Start();
    for (int i = 0;
         i < 600 && !(ui::FindVisibleButton(game, "Settings") && !game.Find("loadingScreenObject")); ++i)
      window->Step(1.0 / 30);
    for (const char* dismiss : {"No", "buttonCloseWindow"}) {
      if (ui::Button* b = ui::FindVisibleButton(game, dismiss)) b->Click();
      window->Step(1.0 / 60);
    }
    if (!ui::FindVisibleButton(game, "Settings")) state.SkipWithError("the main menu did not come up");
    game.quality().vSyncCount = 0;
    for (int i = 0; i < 10; ++i) window->Step(1.0 / 60);
    for (auto _ : state) window->Step(1.0 / 60);
    Report(state, window->stats());
    if (g_empty_frame > 0) state.counters["vs_empty_canvas"] = window->stats().Median().frame / g_empty_frame;
    state.counters["widgets"] = static_cast<double>(window->layout().widgets().size());
    runtime.Shutdown();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
