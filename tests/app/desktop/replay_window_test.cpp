#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/desktop/ad_overlay.h"
#include "app/game_runtime.h"
#include "app/replay/recorder.h"
#include "app/replay/recording_file.h"
#include "app/replay/replayer.h"
#include "window_fixture.h"

namespace desktop_testing {
namespace {

// The game in the window, recorded as the window always records it.
struct RecordedWindow : WindowFixture {
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    data_dir = std::filesystem::temp_directory_path() / ("steeldrop-recorded-" + std::to_string(getpid()));
    std::filesystem::remove_all(data_dir);
    options.data_dir = data_dir.string();
    options.quiet = true;
    runtime = std::make_unique<app::GameRuntime>(options, window->audio(), &window->video());
    recorder = std::make_unique<app::replay::Recorder>(*runtime, app::replay::StartOf(*runtime, options));
    window->Attach(
        {.engine = &runtime->engine(),
         .ads = &runtime->ads(),
         .frame = [this](double seconds,
                         const std::function<void()>& draw) { runtime->Frame(seconds, false, draw); },
         .saveRecording =
             [this] {
               std::ostringstream errors;
               saved = app::replay::SaveBugReport(runtime->profileFolder(), "2027-01-04T12:00:00", *recorder,
                                                  errors);
               EXPECT_TRUE(saved) << errors.str();
             }});
    runtime->Start();
  }
  void TearDown() override {
    recorder.reset();
    runtime.reset();
    if (!data_dir.empty()) std::filesystem::remove_all(data_dir);
    WindowFixture::TearDown();
  }

  app::AppOptions options;
  std::filesystem::path data_dir;
  std::unique_ptr<app::GameRuntime> runtime;
  std::unique_ptr<app::replay::Recorder> recorder;
  std::optional<std::filesystem::path> saved;
};

TEST_F(RecordedWindow, ARunPlayedWithTheMouseAndKeysReplaysHeadlessToTheSameOutcome) {
  engine::Engine& game = runtime->engine();
  ASSERT_TRUE(StepUntil([&] { return Find("settingsDialoug(true)") && !Find("loadingScreenObject"); }, 300));
  // The first visit's questions answered with the mouse, settings opened and closed with Escape.
  for (const char* name : {"No", "buttonCloseWindow", "settingsDialoug(true)"}) {
    ASSERT_TRUE(Find(name)) << name;
    ClickOn(name);
    Step();
    Step();
  }
  ASSERT_TRUE(Find("settings_Dialoug"));
  Tap(SDLK_ESCAPE);
  Step();
  EXPECT_FALSE(Find("settings_Dialoug"));
  // A free coins video watched to the end of its countdown, the next one closed early.
  const auto show_video = [&](std::size_t loaded_before) {
    const std::string loaded = "Nimbo Plugin:: AdMobManager:: HandleRewardedAdLoaded event received";
    if (!StepUntil([&] { return runtime->log().Count(loaded) > loaded_before; }, 100, 0.1)) return false;
    ClickOn("RewardedVideoCoins(1)");
    return StepUntil([&] { return window->ads()->covering(); }, 5);
  };
  ASSERT_TRUE(show_video(0));
  ASSERT_TRUE(StepUntil([&] { return !window->ads()->covering(); }, 60, 0.1));
  ASSERT_TRUE(show_video(1));
  Click(app::desktop::AdOverlay::CloseButtonRect().center());
  ASSERT_TRUE(StepUntil([&] { return !window->ads()->covering(); }, 5));
  // The window goes to the background and comes back.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Step();
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  for (int i = 0; i < 10; ++i) Step();
  // F8 saves the recording so far beside the profile.
  Tap(SDLK_F8);
  Step();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->parent_path(), std::filesystem::absolute(data_dir));
  EXPECT_EQ(saved->filename(), "recording-2027-01-04T12-00-00.sdrec");
  EXPECT_TRUE(std::filesystem::exists(*saved));
  EXPECT_EQ(game.activeSceneName(), "MainMenu");

  const std::string text = recorder->Finish();
  for (const char* event :
       {"e b press ", "e b click ", "e b tap ", "e d ad_watch ", "e b ad_close ", "e b background "})
    EXPECT_NE(text.find(event), std::string::npos) << event << " is not in the recording";
  recorder.reset();
  runtime.reset();

  std::istringstream in(text);
  std::string error;
  const auto recording = app::replay::ReadRecording(in, error);
  ASSERT_TRUE(recording) << error;
  ASSERT_TRUE(recording->start.window);
  const app::replay::ReplayResult result = app::replay::PlayRecording(*recording);
  EXPECT_EQ(result.divergence, "");
  EXPECT_EQ(result.outcome, recording->outcome);
}

}  // namespace
}  // namespace desktop_testing
