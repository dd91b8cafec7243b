/*
 * Plays a recording back on a GameRuntime and finds the first frame that goes another way. PlayOn
 * restores the start state, starts the runtime and lets Play walk the records; frames that belong
 * to a console command are taken by NextFrame, called from inside Console::Execute. Both paths
 * share the cursor next_ and end in PlayFrame, which sets playing_ while the runtime runs the
 * frame. The observer hooks read playing_ to put in the recorded input and then to compare
 * digests. The first divergence ends the replay.
 */
#include "app/replay/replayer.h"

#include <ostream>
#include <streambuf>

#include "app/console.h"
#include "app/headless.h"
#include "app/replay/frontend_events.h"
#include "app/replay/state_digest.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/engine.h"

namespace app::replay {
namespace {

std::string Describe(const engine::InputEvent& e) {
  return e.verb + (e.target.empty() ? "" : " on the object at " + e.target);
}

// A console's answers during a replay go nowhere.
class NullBuffer : public std::streambuf {
 protected:
  // Returning the character reports success, so the stream stays usable while the text is dropped.
  int overflow(int c) override { return c; }
};

}  // namespace

// Covers only what a runtime needs when it is constructed; the clock, the UTC offset and the
// profile follow in RestoreStart.
AppOptions ReplayOptions(const StartState& start) {
  AppOptions o;
  o.headless = !start.window;
  o.replaying = true;
  o.quiet = true;
  o.seed = start.seed;
  o.ads_fill = start.adsFill;
  o.ads_latency = start.adsLatency;
  o.ads_answer = start.adsAnswer;
  o.ads_always_ready = start.adsAlwaysReady;
  o.arena = start.arena;
  return o;
}

// Sets the recorded keys and removes none, so a key the profile already holds and the recording
// lacks would stay and show up as a profile difference.
void RestoreStart(GameRuntime& runtime, const StartState& start) {
  engine::Engine& engine = runtime.engine();
  engine.clock().SetTicks(start.clockTicks);
  engine.clock().SetUtcOffsetMinutes(start.utcOffsetMinutes);
  store::ProfileStore& profile = engine.profile();
  for (const auto& [key, value] : start.profile) {
    if (const int* i = std::get_if<int>(&value))
      profile.SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
      profile.SetFloat(key, *f);
    else
      profile.SetString(key, std::get<std::string>(value));
  }
  profile.Commit();
}

std::string DescribeDifference(const FrameDigest& rec, const FrameDigest& now) {
  std::string what;
  const auto add = [&what](const std::string& part) { what += (what.empty() ? "" : "; ") + part; };
  if (rec.scene != now.scene)
    add("the scene is " + std::to_string(now.scene) + ", the recording's " + std::to_string(rec.scene));
  if (rec.objects != now.objects)
    add("the scene holds " + std::to_string(now.objects) + " objects, the recording's " +
        std::to_string(rec.objects));
  // Both sides are folded because the recorded hash has only 32 bits; folding those again changes
  // nothing, as the upper half is zero. A full hash of 0x0000000500000003 folds to 6 and matches a
  // recorded 6. With differing object counts the world hash differs anyway, so only the count is
  // reported.
  if (FoldedWorld(rec.world) != FoldedWorld(now.world) && rec.objects == now.objects)
    add("objects have moved or changed (world " + WorldText(now.world) + ", the recording's " +
        WorldText(rec.world) + ")");
  if (rec.profile != now.profile) add("the profile differs");
  if (rec.events != now.events)
    add(std::to_string(now.events) + " analytics events sent, the recording's " + std::to_string(rec.events));
  return what;
}

Replayer::Replayer(GameRuntime& runtime, const Recording& recording)
    : runtime_(runtime), recording_(recording) {
  runtime_.SetFrameObserver(this);
}

Replayer::~Replayer() {
  runtime_.SetFrameObserver(nullptr);
}

// Keeps the first reason only: later ones in the same frame are mostly consequences of it. A
// non-empty divergence_ is also what stops Play and NextFrame.
void Replayer::Diverge(const std::string& what) {
  if (divergence_.empty()) divergence_ = "frame " + std::to_string(frames_) + ": " + what;
}

ReplayResult Replayer::Play(Console& console, const std::function<void(std::uint64_t)>& before_frame) {
  before_frame_ = before_frame;
  NullBuffer nothing;
  std::ostream quiet(&nothing);
  while (divergence_.empty() && !stopped_ && next_ < recording_.records.size()) {
    const Record& record = recording_.records[next_++];
    if (const auto* frame = std::get_if<FrameRecord>(&record)) {
      PlayFrame(*frame);
      continue;
    }
    const ConsoleRecord& command = std::get<ConsoleRecord>(record);
    // Play consumes the end of each command itself further down, so an end met here has no command
    // before it. The frame count goes up first so that the message names the frame that was due,
    // not the last one played.
    if (command.end) {
      ++frames_;
      Diverge("the recording has a console command end here, the game a frame");
      break;
    }
    // Runs the command's frames through NextFrame, which moves next_ past their records before
    // this returns.
    console.Execute(command.line, quiet);
    if (!divergence_.empty() || stopped_) break;
    // After the command the cursor must stand on its end record. If 5 frames were recorded and the
    // command ran 3, it stands on the fourth frame instead, and the replay diverges there.
    const bool ends = next_ < recording_.records.size() &&
                      std::holds_alternative<ConsoleRecord>(recording_.records[next_]) &&
                      std::get<ConsoleRecord>(recording_.records[next_]).end;
    if (!ends) {
      ++frames_;
      Diverge("\"" + command.line + "\" ran fewer frames than when it was recorded");
      break;
    }
    ++next_;
  }
  ReplayResult result;
  result.frames = frames_;
  result.divergence = divergence_;
  result.stopped = stopped_;
  result.outcome = OutcomeHash(runtime_.engine(), runtime_.analytics(), last_mission_world_);
  return result;
}

void Replayer::NextFrame() {
  // A command may go on asking for frames after a divergence or a stop; those requests do nothing.
  if (!divergence_.empty() || stopped_) return;
  if (next_ >= recording_.records.size() || !std::holds_alternative<FrameRecord>(recording_.records[next_])) {
    ++frames_;
    Diverge("a console command ran more frames than when it was recorded");
    return;
  }
  PlayFrame(std::get<FrameRecord>(recording_.records[next_++]));
}

void Replayer::PlayFrame(const FrameRecord& frame) {
  ++frames_;
  if (before_frame_) before_frame_(frames_);
  // The hooks act only while this is set, so frames or calls outside the replay pass through them
  // untouched. It points into the recording, which must outlive the replayer.
  playing_ = &frame;
  if (!run_frame_)
    runtime_.Frame(frame.seconds, true);
  else if (!run_frame_(frame.seconds))
    stopped_ = true;
  playing_ = nullptr;
}

// The order matters: the start state has to be in place before Start, so that the game starts from
// the recorded profile and clock, and Play takes the outcome hash before Shutdown. The console is
// declared after the player its callback refers to, so it is destroyed first.
ReplayResult PlayOn(GameRuntime& runtime, const Recording& recording,
                    const std::function<void(Replayer&)>& prepare,
                    const std::function<void(engine::Engine&, std::uint64_t)>& before_frame) {
  RestoreStart(runtime, recording.start);
  Replayer player(runtime, recording);
  if (prepare) prepare(player);
  Console console(runtime.engine(), [&player] { player.NextFrame(); });
  AddGameCommands(console, runtime);
  runtime.Start();
  ReplayResult result = player.Play(console, [&](std::uint64_t frame) {
    if (before_frame) before_frame(runtime.engine(), frame);
  });
  runtime.Shutdown();
  return result;
}

ReplayResult PlayRecording(const Recording& recording,
                           const std::function<void(engine::Engine&, std::uint64_t)>& before_frame) {
  // Declared before the runtime that uses it, so it is destroyed after it.
  engine::SilentAudioOutput audio;
  GameRuntime runtime(ReplayOptions(recording.start), audio);
  return PlayOn(runtime, recording, {}, before_frame);
}

void Replayer::BeforeSimulate() {
  if (!playing_) return;
  engine::Engine& engine = runtime_.engine();
  // Replaces the queued input, so live input queued up to here cannot mix with the recorded frame.
  // The recorded events follow in their original order.
  engine.input().ReplaceQueued(playing_->input);
  for (const engine::InputEvent& e : playing_->before)
    if (!DoAgain(engine, runtime_.ads(), e)) Diverge(Describe(e) + " cannot be done again");
}

void Replayer::BeforeDraw() {
  if (!playing_) return;
  for (const engine::InputEvent& e : playing_->during)
    if (!DoAgain(runtime_.engine(), runtime_.ads(), e)) Diverge(Describe(e) + " cannot be done again");
}

void Replayer::AfterFrame(double) {
  if (!playing_) return;
  const FrameDigest now = DigestFrame(runtime_.engine(), runtime_.analytics());
  // Remembers the full 64-bit hash of the latest frame in a mission scene for OutcomeHash; it
  // stays 0 when the replay never reaches one.
  if (IsMissionScene(now.scene)) last_mission_world_ = now.world;
  if (const std::string what = DescribeDifference(playing_->digest, now); !what.empty()) Diverge(what);
}

}  // namespace app::replay
