/*
 * Drives app::GameRuntime frame by frame on profile folders under the test temp directory,
 * checking who holds a profile, what reaches the disk and what happens when the folder cannot be
 * made. Each test first removes its own path, because leftovers from an earlier run would change
 * the result. Inner scopes destroy one runtime so that a later one can open the same folder and
 * read back what was saved.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/game_runtime.h"
#include "platform/audio/audio_output.h"
#include "platform/store/profile_store.h"

namespace {

namespace fs = std::filesystem;

app::AppOptions Headless(const fs::path& data_dir) {
  app::AppOptions o;
  o.headless = true;
  o.quiet = true;
  o.data_dir = data_dir.string();
  return o;
}

// Gives up after 600 frames, ten simulated seconds, so a start that never reaches the menu fails
// the caller's scene check instead of hanging.
void RunToMenu(app::GameRuntime& runtime) {
  runtime.Start();
  for (int i = 0; i < 600 && runtime.engine().activeSceneName() != "MainMenu"; ++i)
    runtime.Frame(1.0 / 60, true);
}

TEST(GameRuntime, ASecondCopyOnTheSameProfileTouchesNothingOfIt) {
  const fs::path dir = fs::path(::testing::TempDir()) / "runtime-lock";
  fs::remove_all(dir);
  engine::SilentAudioOutput audio;
  {
    app::GameRuntime first(Headless(dir), audio);
    EXPECT_TRUE(first.profileInUseBy().empty());
    first.engine().profile().SetInt("XP", 500);
    first.Frame(1.0 / 60, true);
    {
      app::GameRuntime second(Headless(dir), audio);
      EXPECT_EQ(second.profileInUseBy(), (dir / "profile.sqlite3").string());
      second.engine().profile().SetInt("XP", 7);  // kept in memory only
      second.Frame(1.0 / 60, true);
      app::AppOptions elsewhere = Headless(dir);
      elsewhere.profile = ":memory:";
      EXPECT_TRUE(app::GameRuntime(elsewhere, audio).profileInUseBy().empty()) << ":memory: is never locked";
    }
    EXPECT_EQ(first.engine().profile().GetInt("XP", 0), 500);
  }
  // By now second has been destroyed, then first, so a 7 written even during second's shutdown
  // would show up here.
  app::GameRuntime after(Headless(dir), audio);
  EXPECT_TRUE(after.profileInUseBy().empty()) << "the lock goes with the copy that held it";
  EXPECT_EQ(after.engine().profile().GetInt("XP", 0), 500) << "the second copy wrote nothing";
}

TEST(GameRuntime, StartsAtTheSplashAndKeepsTheProfileInTheDataFolder) {
  const fs::path dir = fs::path(::testing::TempDir()) / "runtime-data";
  fs::remove_all(dir);
  {
    engine::SilentAudioOutput audio;
    app::GameRuntime runtime(Headless(dir), audio);
    RunToMenu(runtime);
    EXPECT_EQ(runtime.engine().activeSceneName(), "MainMenu");
    runtime.engine().profile().SetInt("XP", 42);
    runtime.Frame(1.0 / 60, true);
  }
  EXPECT_TRUE(fs::exists(dir / "profile.sqlite3"));
  EXPECT_TRUE(fs::exists(dir / "events.jsonl"));
  engine::SilentAudioOutput audio;
  app::GameRuntime again(Headless(dir), audio);
  EXPECT_EQ(again.engine().profile().GetInt("XP"), 42);
}

TEST(GameRuntime, AnUnwritableDataFolderIsReportedAndTheGameStillRuns) {
  const fs::path blocker = fs::path(::testing::TempDir()) / "runtime-blocker";
  fs::remove_all(blocker);
  // The temporary stream closes at the end of this statement, leaving a regular file at the path.
  // No directory can be created beneath a file, whatever rights the test runs with.
  std::ofstream(blocker) << "a file where the folder should be";
  engine::SilentAudioOutput audio;
  app::GameRuntime runtime(Headless(blocker / "steeldrop"), audio);
  RunToMenu(runtime);
  EXPECT_EQ(runtime.engine().activeSceneName(), "MainMenu");
  EXPECT_FALSE(runtime.engine().profile().persistent());
  bool reported = false;
  for (const auto& line : runtime.log().All())
    reported = reported || line.find("progress will not be saved") != std::string::npos;
  EXPECT_TRUE(reported);
}

}  // namespace
