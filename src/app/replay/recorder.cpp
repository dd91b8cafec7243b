/*
 * Gathers a run into a RecordingWriter by registering as the runtime's frame observer and the
 * engine's input recorder. BeforeSimulate opens a frame with the queued input, BeforeDraw marks
 * where events start to count as inside it, and AfterFrame adds the digest and writes it. Events
 * noted outside that span wait in pending_ for the next BeforeSimulate. The text grows in memory,
 * and Flush copies its new tail to the file.
 */
#include "app/replay/recorder.h"

#include "app/replay/state_digest.h"
#include "platform/engine/engine.h"

namespace app::replay {

StartState StartOf(GameRuntime& runtime, const AppOptions& options) {
  StartState s;
  s.seed = options.seed;
  s.window = !options.headless;
  s.adsFill = options.ads_fill;
  s.adsLatency = options.ads_latency;
  s.adsAnswer = options.ads_answer;
  s.adsAlwaysReady = options.ads_always_ready;
  s.arena = options.arena;
  engine::Engine& engine = runtime.engine();
  s.clockTicks = engine.clock().NowTicks();
  s.utcOffsetMinutes = engine.clock().utcOffsetMinutes();
  s.profile = engine.profile().All();
  return s;
}

Recorder::Recorder(GameRuntime& runtime, const StartState& start) : runtime_(runtime) {
  writer_.Start(start);
  runtime_.SetFrameObserver(this);
  runtime_.engine().SetInputRecorder(this);
}

Recorder::~Recorder() {
  runtime_.SetFrameObserver(nullptr);
  runtime_.engine().SetInputRecorder(nullptr);
}

bool Recorder::StreamTo(const std::filesystem::path& path, std::ostream& errors) {
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) {
    errors << "error: the recording " << path.string() << " cannot be written there\n";
    return false;
  }
  Flush();
  return true;
}

void Recorder::Flush() {
  if (!file_.is_open()) return;
  // Counted repeats are not in text_ yet, so without this the file would lag behind. A run that is
  // still from its first frame gives a frame line, `same 59`, then `same 60`.
  writer_.FlushRepeats();
  const std::string_view text = text_.view();
  // With 500 bytes streamed and 620 in text_, the last 120 are written.
  file_.write(text.data() + streamed_, static_cast<std::streamsize>(text.size() - streamed_));
  file_.flush();
  streamed_ = text.size();
}

void Recorder::Console(std::string_view line) {
  if (!finished_) writer_.Write(ConsoleRecord{std::string(line)});
}

void Recorder::ConsoleDone() {
  if (!finished_) writer_.Write(ConsoleRecord{"", true});
}

void Recorder::Record(const engine::InputEvent& event) {
  (in_frame_ ? frame_.during : pending_).push_back(event);
}

void Recorder::BeforeSimulate() {
  frame_ = {};
  frame_.input = runtime_.engine().input().queued();
  frame_.before = std::move(pending_);
  // A moved-from vector has unspecified contents, so it is emptied before it collects again.
  pending_.clear();
}

void Recorder::AfterFrame(double seconds) {
  in_frame_ = false;
  frame_.seconds = seconds;
  frame_.digest = DigestFrame(runtime_.engine(), runtime_.analytics());
  // Kept for the outcome hash, which needs it even when the run ends in another scene.
  if (IsMissionScene(frame_.digest.scene)) last_mission_world_ = frame_.digest.world;
  if (!finished_) writer_.Write(frame_);
  ++frames_;
  constexpr std::uint64_t kFramesBetweenFlushes = 60;
  if (frames_ % kFramesBetweenFlushes == 0) Flush();
}

std::string Recorder::Finish() {
  if (!finished_) {
    finished_ = true;
    outcome_ = OutcomeHash(runtime_.engine(), runtime_.analytics(), last_mission_world_);
    writer_.Outcome(outcome_);
    Flush();
  }
  return text_.str();
}

}  // namespace app::replay
