/*
 * Starts a game on an in-memory profile and lets a test drive it by passing in console lines and
 * reading back the printed text.
 */
#pragma once

#include <sstream>
#include <string>

#include "app/ad_commands.h"
#include "app/console.h"
#include "app/game_runtime.h"
#include "app/mission_commands.h"
#include "platform/audio/audio_output.h"

namespace arena_testing {

// The game started in the test arena, with the console the headless frontend runs.
struct ArenaGame {
  explicit ArenaGame(std::uint32_t seed = 1, bool arena = true)
      : runtime(Options(seed, arena), audio), console(runtime.engine(), [this] { runtime.Frame(1.0 / 60.0, true); }) {
    app::AddAdCommands(console, runtime.ads());
    app::AddMissionCommands(console, runtime.engine());
    runtime.Start();
    console.RunFrames(2);
  }

  static app::AppOptions Options(std::uint32_t seed, bool arena) {
    app::AppOptions o;
    o.headless = true;
    o.profile = ":memory:";
    o.quiet = true;
    o.seed = seed;
    o.arena = arena;
    return o;
  }

  std::string Run(const std::string& line) {
    std::ostringstream out;
    console.Execute(line, out);
    return out.str();
  }

  // Declaration order matters: runtime is built with audio, and console with runtime's engine and
  // a callback that steps runtime, so each must follow what it uses.
  engine::SilentAudioOutput audio;
  app::GameRuntime runtime;
  app::Console console;
};

}  // namespace arena_testing
