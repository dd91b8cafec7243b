/*
 * Binds each command-line switch to a field of the caller's options, then parses once. The ad
 * settings take a detour through locals, so that after a successful parse only those actually
 * typed are copied over.
 */
#include "app/app_options.h"

#include <CLI/CLI.hpp>

namespace app {

// An empty result means carry on; any value is the exit code to leave with. Test for presence, not
// for non-zero: --help yields 0 and still ends the run. After a failure, `o` may be partly filled.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
  CLI::App cli{
      "Steel Drop: a first-person-shooter mission game.\n"
      "Opens a window when a display is available; otherwise (or with --headless) runs the console,\n"
      "which reads one command a line from the terminal, a pipe or --script (type help)."};
  cli.add_flag("--headless", o.headless, "Run the console instead of the window");
  cli.add_option("--script", o.script, "Run the console commands of FILE, then exit")
      ->check(CLI::ExistingFile);
  // Has no existence check, so ":memory:" and a file not yet created both pass.
  cli.add_option("--profile", o.profile, "Profile file to use (\":memory:\" keeps nothing)");
  cli.add_option("--data-dir", o.data_dir, "Folder for the profile and the analytics events");
  cli.add_option("--seed", o.seed, "Seed of everything random in a run (ad fills, enemy aim, ...)");
  cli.add_flag("--quiet", o.quiet, "Do not echo the engine log to stderr");
  // CLI11 writes to these by reference during parse, so they must outlive it; their initial values
  // never reach `o`.
  double fill = 1, latency = 0.5;
  std::string answer;
  auto* fill_opt =
      cli.add_option("--ads-fill", fill, "Share of ad loads that fill (0 to 1)")->check(CLI::Range(0.0, 1.0));
  auto* latency_opt = cli.add_option("--ads-latency", latency, "Seconds an ad load takes")
                          ->check(CLI::Range(0.0, kMaxAdLatencySeconds));
  auto* answer_opt = cli.add_option("--ads-answer", answer, "How shown ads are answered: watch, close or ask")
                         ->check(CLI::IsMember({"watch", "close", "ask"}));
  cli.add_flag("--ads-always-ready", o.ads_always_ready,
               "Development: report interstitials and rewarded ads as ready even when none is loaded");
  cli.add_flag("--arena", o.arena, "Development: start in the shooter test arena instead of the splash");
  cli.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 7680));
  cli.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 4320));
  cli.add_flag("--fullscreen", o.fullscreen, "Start the window full screen");
  cli.add_option("--screenshot", o.screenshot, "Window: save the last frame to this PNG file when leaving");
  cli.add_option("--record", o.record, "Record the run to FILE (replay it with --replay FILE)");
  cli.add_option("--replay", o.replay, "Play the recording FILE back headless and print its outcome hash")
      ->check(CLI::ExistingFile);
  cli.add_flag("--window", o.window, "With --replay: play the recording back in the window");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Prints the help or the error message and turns it into the exit code.
    return cli.exit(e);
  }
  // An option tests true only if it was given: "--ads-fill 0" stores 0, while leaving it out keeps
  // the caller's value.
  if (*fill_opt) o.ads_fill = fill;
  if (*latency_opt) o.ads_latency = latency;
  if (*answer_opt) o.ads_answer = answer;
  return std::nullopt;
}

}  // namespace app
