/*
 * Replays recordings and checks that the game runs the same way again. Recordings come from a
 * stored file or from RecordRun, which plays a headless game under a Recorder and returns its
 * text. PlayRecording then gives a divergence, empty when nothing differed, and an outcome to
 * compare with the recorded one. Other tests change the game or the text on purpose and check what
 * divergence is reported, or read the file a Recorder streams while the game still runs.
 */
#include "app/replay/replayer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/console.h"
#include "app/headless.h"
#include "app/replay/frontend_events.h"
#include "app/replay/recorder.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/engine.h"
#include "platform/shooter/enemy_controller.h"
#include "platform/ui/screen_query.h"
#include "platform/ui/ui_action.h"
#include "platform/ui/widgets.h"

namespace app::replay {
namespace {

// Returns a value, so it can't use ASSERT, which needs a void function. A text that doesn't parse
// is marked as a failure and the caller goes on with an empty Recording.
Recording Read(std::istream& in) {
  std::string error;
  auto recording = ReadRecording(in, error);
  EXPECT_TRUE(recording) << error;
  return recording ? std::move(*recording) : Recording{};
}

Recording Stored(const std::string& name) {
  std::ifstream in(std::filesystem::path(STEELDROP_REPLAYS_DIR) / name);
  EXPECT_TRUE(in) << name;
  return Read(in);
}

ReplayResult Replay(const Recording& recording,
                    const std::function<void(engine::Engine&, std::uint64_t)>& before_frame = {}) {
  return PlayRecording(recording, before_frame);
}

TEST(Replay, TheStoredFirstMissionsPlayOutToTheirRecordedOutcome) {
  const Recording recording = Stored("first_missions.sdrec");
  ASSERT_TRUE(recording.outcome);
  const ReplayResult result = Replay(recording);
  EXPECT_EQ(result.divergence, "");
  // Guards against a recording that agrees only because it is nearly empty.
  EXPECT_GT(result.frames, 10000u);
  EXPECT_EQ(result.outcome, *recording.outcome)
      << "scripts/record-replays makes the recording again when the "
         "simulation is meant to have changed";
}

// Works in two passes. The first replays unchanged and notes where one enemy stands before each
// frame; the second speeds that enemy up at `changed_at`. The first frame in which it moves from
// then on must be the frame the replay reports.
TEST(Replay, AFasterEnemyIsReportedAtTheFirstFrameItWalksDifferently) {
  const Recording recording = Stored("first_missions.sdrec");
  // Where the first mission's first enemy is before each frame, replayed as recorded.
  std::string enemy;
  std::uint64_t changed_at = 0;
  // The element at index 0 lines the vector up with frame numbers that start at 1, so positions[f]
  // is where the enemy stood before frame f.
  std::vector<glm::vec3> positions(1, glm::vec3(0));
  Replay(recording, [&](engine::Engine& game, std::uint64_t frame) {
    const auto enemies = game.FindObjectsOfType<shooter::EnemyController>();
    if (enemies.empty() || game.activeSceneIndex() < 2) {
      // A frame without the enemy still adds an entry; skipping it would shift all later positions
      // away from their frame numbers.
      positions.push_back(glm::vec3(0));
      return;
    }
    if (enemy.empty()) {
      // The path is kept because the second replay has to find the same enemy again in the engine
      // it is given.
      enemy = engine::ObjectPath(game, enemies.front()->gameObject());
      changed_at = frame + 60;  // a second into the mission
    }
    const engine::GameObject* o = engine::FindObjectAtPath(game, enemy);
    positions.push_back(o ? o->transform().position() : glm::vec3(0));
  });
  ASSERT_FALSE(enemy.empty()) << "no enemy in the recording";
  // The first frame from `changed_at` on during which that enemy moved.
  std::uint64_t walks = 0;
  // The move made during frame f shows between entries f and f + 1, so the last entry has no
  // partner: with 100 entries, f stops at 98. Writing the bound as f + 1 also avoids an unsigned
  // wrap.
  for (std::uint64_t f = changed_at; f + 1 < positions.size(); ++f)
    if (positions[f + 1] != positions[f]) {
      walks = f;
      break;
    }
  ASSERT_GT(walks, 0u) << "the enemy never walks in the recording";

  const ReplayResult result = Replay(recording, [&](engine::Engine& game, std::uint64_t frame) {
    // The speeds are multiplied once only; doing it before each frame would compound the factor.
    if (frame != changed_at) return;
    engine::GameObject* o = engine::FindObjectAtPath(game, enemy);
    auto* controller = o ? o->GetComponent<shooter::EnemyController>() : nullptr;
    // A failed ASSERT in a lambda leaves only the lambda, here before the null pointer is used;
    // the replay itself goes on.
    ASSERT_TRUE(controller);
    controller->tuning.walkSpeed *= 1.5f;
    controller->tuning.runSpeed *= 1.5f;
  });
  // The text starts with "frame N:", so the part before the first colon is compared. If there was
  // no divergence, find gives npos, substr yields the empty text and the comparison fails as it
  // should.
  EXPECT_EQ(result.divergence.substr(0, result.divergence.find(':')), "frame " + std::to_string(walks))
      << result.divergence;
  EXPECT_NE(result.divergence.find("objects have moved or changed"), std::string::npos) << result.divergence;
}

// A run recorded in this process, as the window records it: interface actions and a trip to the background
// besides the console's commands.
std::string RecordRun(const std::function<void(GameRuntime&, Console&)>& play) {
  AppOptions options;
  options.headless = true;
  options.profile = ":memory:";
  options.data_dir = "";
  options.replaying = true;  // touches no data folder
  options.quiet = true;
  engine::SilentAudioOutput audio;
  GameRuntime runtime(options, audio);
  // Made before runtime.Start(), so the start state is taken before the game runs and the recorder
  // is there from the first frame.
  Recorder recorder(runtime, StartOf(runtime, options));
  Console console(runtime.engine(), [&runtime] { runtime.Frame(Console::kFrameSeconds, true); });
  AddGameCommands(console, runtime);
  runtime.Start();
  play(runtime, console);
  // Finish runs before the runtime shuts down. In the streaming test `play` has already called it,
  // so there this is a second call, and it must leave the finished file unchanged.
  std::string text = recorder.Finish();
  runtime.Shutdown();
  return text;
}

// The line is recorded before it runs and closed afterwards, so frames the command itself runs, as
// "wait 5" does, fall between the two marks.
void Command(Recorder* recorder, Console& console, const std::string& line) {
  std::ostringstream ignored;
  recorder->Console(line);
  console.Execute(line, ignored);
  recorder->ConsoleDone();
}

TEST(Replay, ClicksAndPausesOfTheWindowPlayOutAgain) {
  const std::string text = RecordRun([](GameRuntime& runtime, Console& console) {
    auto* recorder = dynamic_cast<Recorder*>(runtime.engine().inputRecorder());
    ASSERT_TRUE(recorder);
    Command(recorder, console, "wait 5");
    engine::Engine& game = runtime.engine();
    // The consent question answered by a click, the calendar closed by one, settings opened by one.
    for (const char* name : {"Yes", "buttonCloseWindow", "settingsDialoug(true)"}) {
      ui::Button* button = ui::FindVisibleButton(game, name);
      ASSERT_TRUE(button) << name;
      ui::PostClick(game, button);
      for (int i = 0; i < 30; ++i) runtime.Frame(0.02, false);
    }
    SendToBackground(game, true);
    runtime.Frame(0.25, false);
    SendToBackground(game, false);
    for (int i = 0; i < 10; ++i) runtime.Frame(1.0 / 30, false);
  });
  std::istringstream in(text);
  const Recording recording = Read(in);
  const ReplayResult result = Replay(recording);
  EXPECT_EQ(result.divergence, "");
  EXPECT_EQ(result.outcome, recording.outcome);

  // A click whose button the game has not made (another build) cannot be done again.
  std::string changed = text;
  const std::size_t click = changed.find("e b click \"");
  ASSERT_NE(click, std::string::npos) << text;
  // Puts a further index in front of the recorded path, so that "3/0/12" would become "99/3/0/12".
  // The line still parses, and the failure comes from the replay, not from the reader.
  changed.replace(click, std::string("e b click \"").size(), "e b click \"99/");
  std::istringstream changed_in(changed);
  const ReplayResult broken = Replay(Read(changed_in));
  EXPECT_NE(broken.divergence.find("click on the object at 99/"), std::string::npos) << broken.divergence;
  EXPECT_NE(broken.divergence.find("cannot be done again"), std::string::npos) << broken.divergence;
}

TEST(Replay, AStreamedRecordingHoldsTheRunUpToTheLastSecondBeforeItEnds) {
  // The process id keeps test processes running at the same time from writing to each other's
  // file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("steeldrop-streamed-" + std::to_string(::getpid()) + ".sdrec");
  const auto read_file = [&] {
    std::ifstream in(path);
    std::string error;
    auto recording = ReadRecording(in, error);
    EXPECT_TRUE(recording) << error;
    return recording ? std::move(*recording) : Recording{};
  };
  std::string whole;
  RecordRun([&](GameRuntime& runtime, Console&) {
    auto* recorder = dynamic_cast<Recorder*>(runtime.engine().inputRecorder());
    ASSERT_TRUE(recorder);
    std::ostringstream errors;
    ASSERT_TRUE(recorder->StreamTo(path, errors)) << errors.str();
    // 130 frames at 60 a second are about 2.17 s. The file must hold at least the two whole
    // seconds, 120 frames, and can't hold more than the 130 played.
    for (int i = 0; i < 130; ++i) runtime.Frame(1.0 / 60, false);
    // As a crash would leave it: the frames up to the last whole second, no outcome.
    const Recording so_far = read_file();
    EXPECT_GE(so_far.records.size(), 120u);
    EXPECT_LE(so_far.records.size(), 130u);
    EXPECT_FALSE(so_far.outcome);
    whole = recorder->Finish();
    EXPECT_TRUE(recorder->streamed());
  });
  std::ifstream in(path);
  const std::string on_disk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(on_disk, whole) << "once finished, the file is the whole recording";
  EXPECT_TRUE(read_file().outcome);
  std::filesystem::remove(path);

  std::ostringstream errors;
  RecordRun([&](GameRuntime& runtime, Console&) {
    auto* recorder = dynamic_cast<Recorder*>(runtime.engine().inputRecorder());
    EXPECT_FALSE(recorder->StreamTo("/nonexistent-folder/run.sdrec", errors));
  });
  // The failed call returns false and writes just this line; the run itself still plays and
  // finishes.
  EXPECT_EQ(errors.str(), "error: the recording /nonexistent-folder/run.sdrec cannot be written there\n");
}

}  // namespace
}  // namespace app::replay
