#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/game_runtime.h"
#include "app/replay/recording.h"

namespace app {
class Console;
}
namespace engine {
class Engine;
}

namespace app::replay {

// The options a recording's run was made with, for a run that plays it back (keeping no data).
AppOptions ReplayOptions(const StartState& start);
// The device clock and the profile as the recorded run found them.
void RestoreStart(GameRuntime& runtime, const StartState& start);

struct ReplayResult {
  std::uint64_t frames = 0;  // frames played
  std::uint64_t outcome = 0;
  bool stopped = false;  // the frame runner ended it before the recording's end
  // Where the game went another way than the recording ("frame 812: ..."); empty when it did not.
  std::string divergence;
};

// Plays a recording back on a runtime made with ReplayOptions: frame by frame with the recorded lengths and
// input, console commands through `console` (whose frames must take the recorded frames, see NextFrame).
// Stops at the first frame whose digest differs from the recorded one.
class Replayer : public FrameObserver {
 public:
  Replayer(GameRuntime& runtime, const Recording& recording);
  ~Replayer() override;
  Replayer(const Replayer&) = delete;
  Replayer& operator=(const Replayer&) = delete;

  // Plays every record (Start the runtime first). A test may change the game before a given frame.
  ReplayResult Play(Console& console, const std::function<void(std::uint64_t frame)>& before_frame = {});
  // The console's frame: plays the next recorded frame, which must be one of the command's.
  void NextFrame();
  // Runs each frame through `run` instead of the runtime's Frame (the window steps and draws it); `run`
  // answers false when the replay cannot go on (the window was closed).
  void SetFrameRunner(std::function<bool(double seconds)> run) { run_frame_ = std::move(run); }

  void BeforeSimulate() override;
  void BeforeDraw() override;
  void AfterFrame(double seconds) override;

 private:
  void Diverge(const std::string& what);
  void PlayFrame(const FrameRecord& frame);

  GameRuntime& runtime_;
  const Recording& recording_;
  std::size_t next_ = 0;
  const FrameRecord* playing_ = nullptr;
  std::function<void(std::uint64_t)> before_frame_;
  std::function<bool(double)> run_frame_;
  bool stopped_ = false;
  std::uint64_t frames_ = 0;
  std::uint64_t last_mission_world_ = 0;
  std::string divergence_;
};

// Plays `recording` back on `runtime` (made with ReplayOptions, not started): the recorded start state, the
// console's commands, every frame; `prepare` sets the replayer up first (the window runs the frames).
ReplayResult PlayOn(GameRuntime& runtime, const Recording& recording,
                    const std::function<void(Replayer&)>& prepare = {},
                    const std::function<void(engine::Engine&, std::uint64_t frame)>& before_frame = {});
// Plays `recording` back as --replay does: a fresh headless runtime that keeps nothing, the console's
// commands, every frame. `before_frame` may change the game before a frame (a test).
ReplayResult PlayRecording(
    const Recording& recording,
    const std::function<void(engine::Engine&, std::uint64_t frame)>& before_frame = {});

// What differs between a frame's recorded digest and the replayed one, in words; empty when nothing.
std::string DescribeDifference(const FrameDigest& recorded, const FrameDigest& replayed);

}  // namespace app::replay
