#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace app::replay {

// Writes a recording to `path` whole (through a temporary file beside it, so that a recording is never
// left half written); says why on `errors` when it cannot.
bool SaveRecording(const std::filesystem::path& path, std::string_view text, std::ostream& errors);

// Where the window saves the recording so far for a bug report: next to the profile, named after the local
// time ("recording-2027-01-04T12-30-05.sdrec"), never over an earlier one.
std::filesystem::path BugReportPath(const std::filesystem::path& folder, std::string_view local_iso_time);

class Recorder;

// F8 in the window: the recording so far, saved at BugReportPath beside the profile (or in the current
// folder when the game keeps no files); the path, or nullopt with the reason on `errors`.
std::optional<std::filesystem::path> SaveBugReport(const std::filesystem::path& profile_folder,
                                                   std::string_view local_iso_time, const Recorder& recorder,
                                                   std::ostream& errors);

}  // namespace app::replay
