/*
 * Runs the game in a window, driven either by the player or by a script of console commands, and
 * falls back to the headless console when no window opens. Each frame passes from the window's
 * step through the attached callback into the runtime, while the recorder notes the run. The
 * window is created before the runtime and so outlives it, which matters because the runtime uses
 * the window's audio and video. Exit code 2 means an unreadable script or a recording that could
 * not be started, 3 a profile in use, 1 an output not written.
 */
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/ad_commands.h"
#include "app/console.h"
#include "app/desktop/desktop_app.h"
#include "app/desktop/png_file.h"
#include "app/game_runtime.h"
#include "app/headless.h"
#include "app/mission_commands.h"
#include "app/replay/recorder.h"
#include "app/replay/recording_file.h"

namespace app {
namespace {

void SaveRecordingSoFar(GameRuntime& runtime, const replay::Recorder& recorder) {
  std::ostringstream errors;
  if (const auto path = replay::SaveBugReport(runtime.profileFolder(), runtime.engine().clock().Now().ToIso(),
                                              recorder, errors))
    runtime.log().Write("The recording so far was saved to " + path->string());
  else
    runtime.log().Write("The recording so far was not saved: " + errors.str());
}

}  // namespace

int RunDesktop(const AppOptions& options) {
  const bool scripted = !options.script.empty();
  desktop::DesktopConfig config;
  config.window = {.width = options.width, .height = options.height, .fullscreen = options.fullscreen};
  config.pace = !scripted;  // a script runs its frames as fast as they go
  config.holdInBackground = !scripted;
  std::string error;
  auto window = desktop::DesktopApp::Open(config, error);
  if (!window) {
    std::cerr << "steeldrop: no window (" << error << "); running the console instead\n";
    AppOptions console_options = options;
    console_options.headless = true;
    return RunHeadless(console_options);
  }
  // Opened before the runtime exists, so an unreadable script ends the run before any game state
  // is created.
  std::ifstream script;
  if (scripted) {
    script.open(options.script);
    if (!script) {
      std::cerr << "error: cannot read the script " << options.script << "\n";
      return 2;
    }
  }

  GameRuntime runtime(options, window->audio(), &window->video());
  if (!runtime.profileInUseBy().empty()) {
    const std::string message = InUseMessage(runtime);
    std::cerr << "steeldrop: " << message << "\n";
    if (!scripted) window->ShowMessage("Steel Drop", message);
    return 3;
  }
  // The window always records the run, in memory: F8 saves it so far for a bug report, --record at the end.
  // While it records, every frame waits for the ad network and analytics, as the console's do, so that the
  // run plays out again the same way.
  replay::Recorder recorder(runtime, replay::StartOf(runtime, options));
  if (!options.record.empty() && !recorder.StreamTo(options.record, std::cerr)) return 2;
  window->Attach({.engine = &runtime.engine(),
                  .ads = &runtime.ads(),
                  .frame = [&runtime, scripted](
                               double seconds,
                               const std::function<void()>& draw) { runtime.Frame(seconds, scripted, draw); },
                  .saveRecording = [&runtime, &recorder] { SaveRecordingSoFar(runtime, recorder); }});
  runtime.Start();

  if (scripted) {
    // Frames the console asks for go through the window's step, so they take the same path as the
    // frames below.
    Console console(runtime.engine(), [&window] { window->Step(Console::kFrameSeconds); });
    AddGameCommands(console, runtime);
    window->Step(Console::kFrameSeconds);
    window->Step(Console::kFrameSeconds);
    std::string line;
    // The quit checks come before getline, so no further line is read once either side has asked
    // to stop.
    while (!console.quit() && !window->quitRequested() && std::getline(script, line)) {
      if (!line.empty() && line[0] != '#') std::cout << "> " << line << "\n";
      // Console and ConsoleDone bracket the command, so the recorder knows which work belongs to
      // it. Blank lines are executed but not recorded; lines starting with # are recorded but not
      // echoed.
      if (!line.empty()) recorder.Console(line);
      console.Execute(line, std::cout);
      if (!line.empty()) recorder.ConsoleDone();
      std::cout.flush();
    }
  } else {
    window->Run();
  }

  desktop::Screenshot shot;
  if (!options.screenshot.empty()) {
    // Only the third redraw is kept. It is taken before Shutdown, while the game can still draw,
    // and written to disk afterwards.
    for (int warm_up = 0; warm_up < 3; ++warm_up) shot = window->Redraw();
  }
  int code = 0;
  recorder.Finish();
  if (!recorder.streamed()) {
    std::cerr << "error: the recording " << options.record << " could not be written whole\n";
    code = 1;
  }
  runtime.Shutdown();
  if (!options.screenshot.empty() && !desktop::WritePng(options.screenshot, shot, error)) {
    std::cerr << "error: the screenshot " << options.screenshot << " was not written: " << error << "\n";
    return 1;
  }
  return code;
}

}  // namespace app
