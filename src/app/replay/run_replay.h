#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/app_options.h"
#include "app/replay/recording.h"
#include "app/replay/replayer.h"

namespace app {

// --replay FILE: plays the recording back headless and prints the frames played and the outcome hash, or
// the first frame where the game went another way. Exit code 0 when it played out as recorded, 1 when it
// diverged or ended with another outcome, 2 when the file cannot be read.
int RunReplay(const AppOptions& options);

namespace replay {

// The recording of `path`; nullopt with the reason on `errors` (a missing file, a malformed line).
std::optional<Recording> LoadRecording(const std::string& path, std::ostream& errors);
// Says how the replay went (on `out`) and returns the exit code of --replay.
int ReportReplay(const Recording& recording, const ReplayResult& result, std::ostream& out);

}  // namespace replay
}  // namespace app
