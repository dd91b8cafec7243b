/*
 * Writes recording text to disk and picks the file name for a bug report. SaveBugReport gets a
 * free name from BugReportPath, takes the text so far from the Recorder and hands both to
 * SaveRecording. A failed write gives one line on the error stream and a false or empty result.
 */
#include "app/replay/recording_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "app/replay/recorder.h"

namespace app::replay {

bool SaveRecording(const std::filesystem::path& path, std::string_view text, std::ostream& errors) {
  std::filesystem::path temporary = path;
  temporary += ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so the test below also catches a write that fails
    // only at the end, such as on a full disk.
    out.close();
    if (!out) {
      errors << "error: the recording " << path.string() << " cannot be written\n";
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    // The message is read before the removal below reuses ec and overwrites the reason.
    errors << "error: the recording " << path.string() << " cannot be written (" << ec.message() << ")\n";
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

std::filesystem::path BugReportPath(const std::filesystem::path& folder, std::string_view local_iso_time) {
  std::string stamp(local_iso_time);
  std::replace(stamp.begin(), stamp.end(), ':', '-');  // a name every file system takes
  std::filesystem::path path = folder / ("recording-" + stamp + ".sdrec");
  // The first name has no number: a second report within the same second ends in "-2", a third in
  // "-3".
  for (int n = 2; std::filesystem::exists(path); ++n)
    path = folder / ("recording-" + stamp + "-" + std::to_string(n) + ".sdrec");
  return path;
}

std::optional<std::filesystem::path> SaveBugReport(const std::filesystem::path& profile_folder,
                                                   std::string_view local_iso_time, const Recorder& recorder,
                                                   std::ostream& errors) {
  const std::filesystem::path folder =
      profile_folder.empty() ? std::filesystem::current_path() : profile_folder;
  const std::filesystem::path path = BugReportPath(folder, local_iso_time);
  if (!SaveRecording(path, recorder.SoFar(), errors)) return std::nullopt;
  return path;
}

}  // namespace app::replay
