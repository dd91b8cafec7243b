// The mission world's costs: a frame of the test arena with its enemies and physics, against the engine's
// empty frame in the same run, and how much faster than real time a bot fight runs headless.
#include <chrono>
#include <sstream>

#include <benchmark/benchmark.h>

#include "arena/arena_game.h"
#include "platform/shooter/enemy_controller.h"
#include "scenes/level_builder.h"
#include "scenes/levels/test_arena.h"
#include "support/test_world.h"

namespace {

// Baseline: a frame of an engine with nothing in it.
void BM_EmptyFrame(benchmark::State& state) {
  testing_support::TestWorld w;
  w.Frames(2);
  for (auto _ : state) w.engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

// A frame of the arena with N soldiers awake and hunting the player, physics included.
void BM_ArenaFrame(benchmark::State& state) {
  testing_support::TestWorld w;
  const int count = static_cast<int>(state.range(0));
  w.engine.scenes().Register(0, "Crowd", [count](engine::Engine& e) { scenes::BuildLevel(e, scenes::CrowdedArena(count)); });
  w.engine.LoadScene(0);
  w.Frames(2);
  for (auto* enemy : w.engine.FindObjectsOfType<shooter::EnemyController>()) enemy->Alert({0, 0, -12});
  w.Frames(30);
  for (auto _ : state) w.engine.Step(1.0 / 60.0);
  state.counters["per_enemy_ns"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ArenaFrame)->Arg(0)->Arg(50);

// Bot fights played headless, one after another, about three minutes of game time in all: the counter is
// game seconds per second of wall time (the multiple of real time).
void BM_BotFight(benchmark::State& state) {
  double game_seconds = 0, wall_seconds = 0;
  for (auto _ : state) {
    arena_testing::ArenaGame game(static_cast<std::uint32_t>(state.iterations() + 1));
    const double start_game = game.runtime.engine().time().realtimeSinceStartup;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(game.Run("bot 180"));
    wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game_seconds += game.runtime.engine().time().realtimeSinceStartup - start_game;
  }
  state.counters["times_real_time"] = game_seconds / wall_seconds;
  state.counters["game_seconds"] = game_seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotFight)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
