#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The longest ad load the simulated network may be set to take (the option and the console agree).
inline constexpr double kMaxAdLatencySeconds = 3600.0;

struct AppOptions {
  bool headless = false;
  std::string script;      // commands from this file, then exit
  std::string profile;     // the profile file; default <data dir>/profile.sqlite3
  std::string data_dir;    // default $XDG_DATA_HOME/steeldrop or ~/.local/share/steeldrop
  std::uint32_t seed = 1;  // everything random in the run: ad fills, the engine's random source
  bool quiet = false;      // keep the engine log off stderr
  std::optional<double> ads_fill;
  std::optional<double> ads_latency;
  std::optional<std::string> ads_answer;
  bool ads_always_ready = false;
  bool arena = false;  // start in the shooter kit's test arena instead of the splash
  // Window frontend.
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string screenshot;  // save the window's frame to this PNG after the script (window test)
  // Recording and replaying a run.
  std::string record;   // record the run to this file
  std::string replay;   // play this recording back instead of taking input
  bool window = false;  // with --replay: play it back in the window
  // A replay's run: touches no data folder and no real profile, opens no link; the menus still offer what
  // the window offers when the recording was made there (headless false).
  bool replaying = false;
};

// Parses the command line. Returns the exit code when the program should stop at once (--help: 0, bad
// options: 2), having printed what to say.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);

}  // namespace app
