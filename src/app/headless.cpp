/*
 * Plays the game from lines of text, without a window. RunHeadless opens the input, builds the
 * GameRuntime, ties a Console to its Frame, runs the splash away and then executes one line at a
 * time until quit or the end of the input. A recorder, when asked for, is attached before the
 * first frame and told of each non-empty line before and after it runs. The exit code is 0 for a
 * normal run, 1 for a recording not written whole, 2 for a script or recording that could not be
 * started, and 3 for a profile in use.
 */
#include "app/headless.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include <unistd.h>
#include <fstream>
#include <iostream>

#include "app/ad_commands.h"
#include "app/console.h"
#include "app/game_runtime.h"
#include "app/mission_commands.h"
#include "app/replay/recorder.h"
#include "platform/audio/audio_output.h"

namespace app {

std::string InUseMessage(const GameRuntime& runtime) {
  return "the profile " + runtime.profileInUseBy() +
         " is in use by another running copy of Steel Drop; close that one first";
}

void AddGameCommands(Console& console, GameRuntime& runtime) {
  AddAdCommands(console, runtime.ads());
  AddMissionCommands(console, runtime.engine());
  console.AddCommand("events", "events [N]              the analytics events sent in this run (the last N)",
                     [&runtime](const Console::Args& args, std::ostream& out) {
                       const auto events = runtime.analytics().Events();
                       std::size_t shown = events.size();
                       if (args.size() == 2) {
                         // The number must use up the whole argument, so "12x" and "-1" are
                         // refused as well as 0.
                         const auto [end, ec] =
                             std::from_chars(args[1].data(), args[1].data() + args[1].size(), shown);
                         if (ec != std::errc() || end != args[1].data() + args[1].size() || shown == 0) {
                           out << "error: usage: events [N] (N a whole number above 0)\n";
                           return;
                         }
                       } else if (args.size() > 2) {
                         out << "error: usage: events [N]\n";
                         return;
                       }
                       // Asking for more than there are shows them all: 5 of 3 becomes 3, and the
                       // start index below stays at 0 instead of wrapping round.
                       shown = std::min(shown, events.size());
                       for (std::size_t i = events.size() - shown; i < events.size(); ++i)
                         out << "event " << events[i].name << "\n";
                     });
}

int RunHeadless(const AppOptions& options) {
  std::ifstream script;
  if (!options.script.empty()) {
    script.open(options.script);
    if (!script) {
      std::cerr << "error: cannot read the script " << options.script << "\n";
      return 2;
    }
  }
  engine::SilentAudioOutput audio;
  GameRuntime runtime(options, audio);
  if (!runtime.profileInUseBy().empty()) {
    std::cerr << "steeldrop: " << InUseMessage(runtime) << "\n";
    return 3;
  }
  // Frames run for a command always settle, so a script gets its ad and analytics answers at the
  // same frame in each run.
  Console console(runtime.engine(), [&runtime] { runtime.Frame(Console::kFrameSeconds, true); });
  AddGameCommands(console, runtime);
  std::unique_ptr<replay::Recorder> recorder;
  if (!options.record.empty()) {
    recorder = std::make_unique<replay::Recorder>(runtime, replay::StartOf(runtime, options));
    if (!recorder->StreamTo(options.record, std::cerr)) return 2;
  }

  // The console has no video to show: it runs the splash until it hands over to the main menu (a few
  // frames), so that commands start on the menu.
  runtime.Start();
  constexpr int kMaxSplashFrames = 600;
  // The scene load happens inside the first frame, so the scene index is not relied on until two
  // frames have run. The cap ends the wait if the splash never hands over.
  for (int i = 0; i < kMaxSplashFrames && (i < 2 || runtime.engine().activeSceneIndex() == 0); ++i)
    runtime.Frame(Console::kFrameSeconds, true);

  std::istream& in = options.script.empty() ? std::cin : script;
  const bool interactive = options.script.empty() && isatty(STDIN_FILENO);
  if (interactive) std::cout << "Steel Drop console. Type help for the commands, quit to leave.\n";
  std::string line;
  while (!console.quit()) {
    if (interactive) std::cout << "> " << std::flush;
    if (!std::getline(in, line)) break;
    if (!options.script.empty() && !line.empty() && line[0] != '#') std::cout << "> " << line << "\n";
    if (recorder && !line.empty()) recorder->Console(line);
    console.Execute(line, std::cout);
    if (recorder && !line.empty()) recorder->ConsoleDone();
    std::cout.flush();
  }
  int code = 0;
  if (recorder) {
    recorder->Finish();
    // The session itself has played normally by now; only the exit code tells a calling script
    // that the recording is incomplete.
    if (!recorder->streamed()) {
      std::cerr << "error: the recording " << options.record << " could not be written whole\n";
      code = 1;
    }
  }
  runtime.Shutdown();
  return code;
}

}  // namespace app
