#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/console.h"
#include "app/desktop/ad_overlay.h"
#include "app/game_runtime.h"
#include "app/headless.h"
#include "app/replay/recorder.h"
#include "app/replay/recording_file.h"
#include "app/replay/replayer.h"
#include "mission/gameplay_script_handler.h"
#include "virtual_pad.h"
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
    console =
        std::make_unique<app::Console>(runtime->engine(), [this] { Step(app::Console::kFrameSeconds); });
    app::AddGameCommands(*console, *runtime);
    runtime->Start();
  }
  void TearDown() override {
    console.reset();
    recorder.reset();
    runtime.reset();
    if (!data_dir.empty()) std::filesystem::remove_all(data_dir);
    WindowFixture::TearDown();
  }

  // A console command as the scripted window runs one: recorded, then run through the window's frames.
  void Command(const std::string& line) {
    std::ostringstream out;
    recorder->Console(line);
    console->Execute(line, out);
    recorder->ConsoleDone();
    ASSERT_EQ(out.str().find("error:"), std::string::npos) << line << ": " << out.str();
  }
  // Ends the recording, closes the game and plays the recording back headless.
  void ExpectTheSameOutcomeHeadless() {
    const std::string text = recorder->Finish();
    console.reset();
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

  app::AppOptions options;
  std::filesystem::path data_dir;
  std::unique_ptr<app::GameRuntime> runtime;
  std::unique_ptr<app::replay::Recorder> recorder;
  std::unique_ptr<app::Console> console;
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

  const std::string text = recorder->SoFar();
  for (const char* event :
       {"e b press ", "e b click ", "e b tap ", "e d ad_watch ", "e b ad_close ", "e b background "})
    EXPECT_NE(text.find(event), std::string::npos) << event << " is not in the recording";
  ExpectTheSameOutcomeHeadless();
}

TEST_F(RecordedWindow, AMissionPlayedWithAPadReplaysHeadlessToTheSameOutcome) {
  PadEvents pad_events;
  VirtualPad pad;
  // Past the splash and the menu's loading cover, then into level 1 by console commands, as a scripted
  // window run goes.
  ASSERT_TRUE(StepUntil([&] { return Find("buttonCloseWindow") && !Find("loadingScreenObject"); }, 300));
  for (const char* line :
       {"press Yes", "press buttonCloseWindow", "press Play", "press Buy", "press Yes", "press OK",
        "press Select", "wait 1.2", "press Continue", "press level[0]", "wait 2.1"})
    Command(line);
  // The interstitial before the mission closed on its overlay, the briefing's OK clicked.
  if (window->ads()->covering()) {
    Click(app::desktop::AdOverlay::CloseButtonRect().center());
    Step();
  }
  ASSERT_TRUE(StepUntil([&] { return Find("Ok_dailoug_pressed") != nullptr; }, 120));
  ClickOn("Ok_dailoug_pressed");
  Step();
  using G = Gameplay_Script_Handler;
  ASSERT_TRUE(G::gsh);
  ASSERT_EQ(G::gsh->state(), MissionState::Playing);
  // Walking, turning and firing with the pad, then Start pauses.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 20000);
  for (int i = 0; i < 40; ++i) Step();
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  for (int i = 0; i < 20; ++i) Step();
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  Step();
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(G::gsh->state(), MissionState::Paused);
  const std::string text = recorder->SoFar();
  EXPECT_NE(text.find("\ns "), std::string::npos) << "the sticks are in the recording";
  EXPECT_NE(text.find("\nk escape 1\n"), std::string::npos)
      << "Start pressed the back key, and it is recorded";
  ExpectTheSameOutcomeHeadless();
}

}  // namespace
}  // namespace desktop_testing
