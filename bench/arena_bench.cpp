// The mission world's costs against the engine's empty frame in the same run: a frame of the test arena with
// its enemies and physics, a frame of the busiest mission level, and how much faster than real time a bot
// fight and a whole bot mission run headless.
#include <chrono>
#include <sstream>

#include <benchmark/benchmark.h>

#include "arena/arena_game.h"
#include "mission/gameplay_script_handler.h"
#include "platform/shooter/enemy_controller.h"
#include "platform/shooter/first_person_player.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"
#include "scenes/game_scenes.h"
#include "scenes/level_builder.h"
#include "scenes/levels/test_arena.h"
#include "scenes/mission_level_table.h"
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
  w.engine.scenes().Register(
      0, "Crowd", [count](engine::Engine& e) { scenes::BuildLevel(e, scenes::CrowdedArena(count)); });
  w.engine.LoadScene(0);
  w.Frames(2);
  for (auto* enemy : w.engine.FindObjectsOfType<shooter::EnemyController>()) enemy->Alert({0, 0, -12});
  w.Frames(30);
  for (auto _ : state) w.engine.Step(1.0 / 60.0);
  state.counters["per_enemy_ns"] =
      benchmark::Counter(static_cast<double>(count),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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

// The level of both campaigns with the most enemies: {halloween, level number}.
std::pair<bool, int> BusiestLevel() {
  std::pair<bool, int> busiest{false, 1};
  std::size_t most = 0;
  for (bool halloween : {false, true}) {
    const auto levels = halloween ? scenes::HalloweenCampaignLevels() : scenes::NormalCampaignLevels();
    for (std::size_t i = 1; i < levels.size(); ++i)
      if (levels[i].world.enemies.size() > most) {
        most = levels[i].world.enemies.size();
        busiest = {halloween, static_cast<int>(i)};
      }
  }
  return busiest;
}

// A frame of the busiest level in play: the whole mission scene (interface, every level built, one
// switched on), its enemies awake and hunting the player.
void BM_MissionFrame(benchmark::State& state) {
  testing_support::TestWorld w;
  RegisterGameScenes(w.engine);
  const auto [halloween, level] = BusiestLevel();
  w.profile->SetInt(
      halloween ? MyGameConstants::currentLevelPrefHalloween : MyGameConstants::currentLevelPref, level);
  w.engine.LoadScene(halloween ? "GamePlay Halloween" : "GamePlay");
  w.Wait(2.1);
  Gameplay_Script_Handler::gsh->Ok_dailoug_pressed();
  // The player holds out, so that every measured frame is one of the fight.
  if (auto* player = w.engine.FindObjectOfType<shooter::FirstPersonPlayer>()) player->SetMaxHitPoints(1e9f);
  w.Frames(2);
  for (auto* enemy : w.engine.FindObjectsOfType<shooter::EnemyController>()) enemy->Alert({0, 0, 0});
  w.Frames(30);
  if (!Gameplay_Script_Handler::gsh || Gameplay_Script_Handler::gsh->state() != MissionState::Playing) {
    state.SkipWithError("the mission is not in play");
    return;
  }
  for (auto _ : state) w.engine.Step(1.0 / 60.0);
  if (Gameplay_Script_Handler::gsh->state() != MissionState::Playing)
    state.SkipWithError("the mission ended");
  state.SetLabel(std::string(halloween ? "Halloween" : "normal") + " level " + std::to_string(level) + ", " +
                 std::to_string(w.engine.FindObjectsOfType<shooter::EnemyController>().size()) + " enemies");
}
BENCHMARK(BM_MissionFrame)->Iterations(1200);

// Normal level 1 played by the bot through the console, from the loading screen to the complete dialog: the
// counter is game seconds per second of wall time.
void BM_BotMission(benchmark::State& state) {
  double game_seconds = 0, wall_seconds = 0;
  for (auto _ : state) {
    arena_testing::ArenaGame game(static_cast<std::uint32_t>(state.iterations() + 1), /*arena=*/false);
    game.runtime.engine().profile().SetInt(MyGameConstants::currentLevelPref, 1);
    game.runtime.engine().profile().SetInt(MyGameConstants::EnergyBars, 6);
    const double start_game = game.runtime.engine().time().realtimeSinceStartup;
    const auto start = std::chrono::steady_clock::now();
    game.runtime.engine().LoadScene("GamePlay");
    game.Run("wait 2.2");
    game.Run("press Ok_dailoug_pressed");
    benchmark::DoNotOptimize(game.Run("bot 300"));
    game.Run("wait 2.2");
    wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game_seconds += game.runtime.engine().time().realtimeSinceStartup - start_game;
  }
  state.counters["times_real_time"] = game_seconds / wall_seconds;
  state.counters["game_seconds"] = game_seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotMission)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
