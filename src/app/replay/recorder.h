#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/game_runtime.h"
#include "app/replay/recording.h"

namespace app::replay {

// The start state of a run about to begin with these options: its seed and settings, the device clock and
// the profile as they are now.
StartState StartOf(GameRuntime& runtime, const AppOptions& options);

// Records a run as it is played: attached before the run starts, it keeps every frame's length, input and
// digest and every console command, in memory and, once told to stream, in a file that it brings up to date
// every second of frames (a run that ends in a crash leaves its recording up to then); Finish ends it with
// the outcome hash.
class Recorder : public engine::InputRecorder, public FrameObserver {
 public:
  Recorder(GameRuntime& runtime, const StartState& start);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // From now on the recording also goes to `path` (from its start); false with the reason on `errors` when
  // the file cannot be written.
  bool StreamTo(const std::filesystem::path& path, std::ostream& errors);
  // Whether everything streamed reached the file.
  bool streamed() const { return !file_.is_open() || file_.good(); }

  // A console command about to run (its frames follow it in the recording).
  void Console(std::string_view line);
  // The command has run.
  void ConsoleDone();
  // The recording so far, without an outcome (a bug report in the middle of a run).
  std::string SoFar() const { return text_.str() + writer_.PendingRepeats(); }
  // Ends the recording with the outcome hash and returns it whole.
  std::string Finish();
  std::uint64_t outcome() const { return outcome_; }
  std::uint64_t frames() const { return frames_; }

  void Record(const engine::InputEvent& event) override;
  void BeforeSimulate() override;
  void BeforeDraw() override { in_frame_ = true; }
  void AfterFrame(double seconds) override;

 private:
  void Flush();

  GameRuntime& runtime_;
  std::ostringstream text_;
  std::ofstream file_;
  std::size_t streamed_ = 0;  // how much of the text is in the file
  RecordingWriter writer_{text_};
  FrameRecord frame_;
  std::vector<engine::InputEvent> pending_;  // done between frames: they belong to the next one
  bool in_frame_ = false;
  std::uint64_t last_mission_world_ = 0;
  std::uint64_t frames_ = 0;
  std::uint64_t outcome_ = 0;
  bool finished_ = false;
};

}  // namespace app::replay
