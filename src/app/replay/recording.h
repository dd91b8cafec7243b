#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/input_recorder.h"
#include "platform/store/profile_store.h"

namespace app::replay {

// The simulation a recording was made with. A recording names it; a replay by a game whose simulation
// differs says so (and then shows the first frame that plays out differently).
inline constexpr std::string_view kSimulationVersion = "steeldrop-sim 1";

// How the run began: everything besides the player's input that decides how it plays out.
struct StartState {
  std::string version{kSimulationVersion};
  std::uint32_t seed = 1;
  bool window = false;  // played in the window (the menus offer what the window offers)
  std::optional<double> adsFill, adsLatency;
  std::optional<std::string> adsAnswer;
  bool adsAlwaysReady = false;
  bool arena = false;
  std::int64_t clockTicks = 0;  // the device's local clock at start
  int utcOffsetMinutes = 0;
  std::vector<std::pair<std::string, store::Value>> profile;  // the profile as the run found it
};

// What a frame left behind, to find the first frame where a replay goes another way.
struct FrameDigest {
  int scene = -1;
  std::uint64_t objects = 0;  // objects in the scene, active or not
  std::uint64_t world = 0;    // where everything is, what is shown (a recording keeps 32 bits of it)
  std::uint64_t profile = 0;  // the profile's keys and values
  std::uint64_t events = 0;   // analytics events sent so far
  bool operator==(const FrameDigest&) const = default;
};

struct FrameRecord {
  double seconds = 0;
  engine::InputFrame input;                // queued for the frame
  std::vector<engine::InputEvent> before;  // done before the frame ran
  std::vector<engine::InputEvent> during;  // done after its simulation, before its end (ad overlay)
  FrameDigest digest;
};

// A console command, and after the frames it ran, the end of it (`end`, no line).
struct ConsoleRecord {
  std::string line;
  bool end = false;
};

using Record = std::variant<FrameRecord, ConsoleRecord>;

struct Recording {
  StartState start;
  std::vector<Record> records;
  std::optional<std::uint64_t> outcome;  // written when the run ended
};

// The text form: a header, then one line per frame or console command, each followed by its input lines.
// Floating-point numbers are written in hexadecimal so that they read back exactly.
class RecordingWriter {
 public:
  explicit RecordingWriter(std::ostream& out) : out_(out) {}
  void Start(const StartState& start);
  void Write(const Record& record);
  void Outcome(std::uint64_t hash);
  // Frames that repeat the one before are written as a count once something else comes: what is still
  // counted, as it will be written.
  std::string PendingRepeats() const;
  // Writes the count of repeated frames so far (the file is then up to date).
  void FlushRepeats();

 private:
  std::ostream& out_;
  engine::InputFrame carried_;  // what a frame keeps of the previous one (pointer, held buttons)
  std::optional<FrameRecord> previous_;
  std::uint64_t repeats_ = 0;
};

// The part of a world hash a recording keeps.
inline std::uint64_t FoldedWorld(std::uint64_t world) {
  return (world ^ (world >> 32)) & 0xffffffffULL;
}

// A hash as a recording and the replay's messages write it: 16 hex digits; a world hash as its folded 8.
std::string HashText(std::uint64_t hash);
std::string WorldText(std::uint64_t world);

// Reads a whole recording; nullopt with "line N: what is wrong" in `error`.
std::optional<Recording> ReadRecording(std::istream& in, std::string& error);

// What a frame keeps of the input of the one before it when nothing new comes: where the pointer is, which
// buttons are held, where the pad's sticks are.
engine::InputFrame CarriedOver(const engine::InputFrame& previous);

}  // namespace app::replay
