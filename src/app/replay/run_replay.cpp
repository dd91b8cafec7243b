/*
 * Turns a replay into printed text and an exit code. RunReplay loads the recording, plays it
 * headless and passes both the recording and the result to ReportReplay. Load errors go to
 * standard error, the verdict to standard output.
 */
#include "app/replay/run_replay.h"

#include <fstream>
#include <iostream>

namespace app {
namespace replay {
std::optional<Recording> LoadRecording(const std::string& path, std::ostream& errors) {
  std::ifstream in(path);
  if (!in) {
    errors << "error: cannot read the recording " << path << "\n";
    return std::nullopt;
  }
  std::string error;
  auto recording = ReadRecording(in, error);
  if (!recording) {
    errors << "error: " << path << ": " << error << "\n";
    return std::nullopt;
  }
  return recording;
}

int ReportReplay(const Recording& recording, const ReplayResult& result, std::ostream& out) {
  // Another version only adds this notice; the exit code still depends on the checks below.
  if (recording.start.version != kSimulationVersion)
    out << "replay: recorded by \"" << recording.start.version << "\", this game's simulation is \""
        << kSimulationVersion << "\": it may play out differently\n";
  // A divergence or a stop comes before the outcome check, because the hash was then taken partway
  // through and says nothing about the run's end.
  if (!result.divergence.empty()) {
    out << "replay diverges at " << result.divergence << "\n";
    return 1;
  }
  if (result.stopped) {
    out << "replay: stopped after " << result.frames << " frames\n";
    return 1;
  }
  out << "replay: " << result.frames << " frames, outcome " << HashText(result.outcome) << "\n";
  // With no outcome to compare, playing every frame without a divergence counts as success.
  if (!recording.outcome) {
    out << "replay: the recording ends without an outcome (saved during the run)\n";
    return 0;
  }
  if (*recording.outcome != result.outcome) {
    out << "replay: the recording's outcome is " << HashText(*recording.outcome)
        << ": the run ended differently\n";
    return 1;
  }
  out << "replay: the same outcome as the recording\n";
  return 0;
}

}  // namespace replay

int RunReplay(const AppOptions& options) {
  const auto recording = replay::LoadRecording(options.replay, std::cerr);
  if (!recording) return 2;
  return replay::ReportReplay(*recording, replay::PlayRecording(*recording), std::cout);
}

}  // namespace app
