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

void RunToMenu(app::GameRuntime& runtime) {
  runtime.Start();
  for (int i = 0; i < 600 && runtime.engine().activeSceneName() != "MainMenu"; ++i)
    runtime.Frame(1.0 / 60, true);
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
