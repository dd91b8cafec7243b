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
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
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
  config.holdInBackground = false;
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

// An engine on test doubles that plays in the window without vertical sync.
struct BareGame {
  explicit BareGame(DesktopApp& window)
      : profile(store::ProfileStore::Open(":memory:", log)),
        engine(
            {.log = &log, .profile = profile.get(), .audio = &window.audio(), .device = device.services()}) {
    engine.quality().vSyncCount = 0;
  }
  engine::Log log;
  std::unique_ptr<store::ProfileStore> profile;
  engine::RecordingDevice device;
  engine::Engine engine;
};

// Plays a bare engine in the window, warms up, then runs the measured frames.
void StepAndReport(benchmark::State& state, DesktopApp& window, engine::Engine& game) {
  window.Attach(
      {.engine = &game, .ads = nullptr, .frame = [&game](double s, const std::function<void()>& draw) {
         game.Simulate(s);
         draw();
         game.EndFrame();
       }});
  for (int i = 0; i < 10; ++i) window.Step(1.0 / 60);
  for (auto _ : state) window.Step(1.0 / 60);
  Report(state, window.stats());
}

void BM_EmptyCanvasFrame(benchmark::State& state) {
  auto window = OpenWindow(state);
  if (!window) return;
  BareGame bare(*window);
  engine::Engine& game = bare.engine;
  StepAndReport(state, *window, game);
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

// A mission's worth of world: ground, walls, crates and enemies (body and head), about a hundred shapes in
// all, most of them in view, seen through the player's camera with the HUD over it.
void BuildWorld(engine::Engine& e) {
  const auto shape = [&e](const std::string& name, render::Shape kind, glm::vec3 at, glm::vec3 size,
                          render::Material material) {
    auto& o = e.CreateObject(name);
    o.transform().localPosition = at;
    auto& r = o.AddComponent<render::MeshRenderer>();
    r.shape = kind;
    r.size = size;
    r.material = material;
    r.color = ui::kWhite;
  };
  shape("ground", render::Shape::Plane, {0, 0, 0}, {200, 0, 200}, render::Material::Ground);
  for (int i = 0; i < 24; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    shape("wall", render::Shape::Box, {side * 12, 1.5f, 4.0f * static_cast<float>(i / 2)}, {0.5f, 3, 4},
          render::Material::Wall);
  }
  for (int i = 0; i < 35; ++i)
    shape("crate", render::Shape::Box,
          {static_cast<float>(i % 7) * 3 - 9, 0.5f, 8 + static_cast<float>(i / 7) * 6}, {1, 1, 1},
          render::Material::Crate);
  for (int i = 0; i < 20; ++i) {
    const glm::vec3 feet{static_cast<float>(i % 5) * 4 - 8, 0, 12 + static_cast<float>(i / 5) * 7};
    shape("enemy body", render::Shape::Capsule, feet + glm::vec3(0, 0.8f, 0), {0.7f, 1.6f, 0.7f},
          render::Material::EnemyBody);
    shape("enemy head", render::Shape::Sphere, feet + glm::vec3(0, 1.75f, 0), {0.3f, 0.3f, 0.3f},
          render::Material::EnemyHead);
  }
  auto& player = e.CreateObject("player");
  player.SetTag("Player");
  auto& eye = player.CreateChild("FirstPersonCamera");
  eye.transform().localPosition = {0, 1.6f, 0};
  eye.AddComponent<render::Camera>();
}

void BM_WorldFrame(benchmark::State& state) {
  auto window = OpenWindow(state);
  if (!window) return;
  if (!window->world()) {
    state.SkipWithError("the world painter did not start");
    return;
  }
  BareGame bare(*window);
  engine::Engine& game = bare.engine;
  game.scenes().Register(0, "World", BuildWorld);
  game.LoadScene(0);
  StepAndReport(state, *window, game);
  if (g_empty_frame > 0) state.counters["vs_empty_canvas"] = window->stats().Median().frame / g_empty_frame;
  state.counters["shapes"] = window->world()->lastFrame().shapes;
  state.counters["triangles"] = window->world()->lastFrame().triangles;
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
