/*
 * Runs the whole game in a desktop window, drives it with mouse, keys and window events, and
 * judges the outcome by widgets, saved profile values, log lines and screenshot pixels. The
 * fixture gives each test its own profile folder and starts the runtime on the window; the menu
 * helper then waits out the splash and clears the first-visit dialogs. After a click the tests
 * step at least one frame before they look, because input takes effect and the layout changes only
 * as frames run. Tests that check what was saved shut the runtime down before they open the
 * profile again.
 */
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/desktop/png_file.h"
#include "app/game_runtime.h"
#include "platform/store/profile_store.h"
#include "platform/ui/widgets.h"
#include "golden_compare.h"
#include "window_fixture.h"

namespace desktop_testing {
namespace {

// The real game in the window, on a fresh profile in a folder of its own.
struct GameWindow : WindowFixture {
  void SetUp() override {
    WindowFixture::SetUp();
    // When the base fixture skips or fails there may be no window to start on. Returning here
    // leaves the runtime null and data_dir empty, and TearDown copes with both.
    if (IsSkipped() || HasFatalFailure()) return;
    // Together with the process id this keeps folders apart, both between tests of one run and
    // between runs side by side: process 4321 uses steeldrop-window-4321-0, then
    // steeldrop-window-4321-1.
    static int run = 0;
    data_dir = std::filesystem::temp_directory_path() /
               ("steeldrop-window-" + std::to_string(getpid()) + "-" + std::to_string(run++));
    // A process id can come round again, so a leftover folder of the same name is cleared or the
    // profile would not be fresh.
    std::filesystem::remove_all(data_dir);
    options.data_dir = data_dir.string();
    options.quiet = true;
    runtime = StartGame(*window, options);
  }
  void TearDown() override {
    // The runtime has to end first: it works in the folder deleted next and was started on the
    // window that the base fixture then takes down.
    runtime.reset();
    if (!data_dir.empty()) std::filesystem::remove_all(data_dir);
    WindowFixture::TearDown();
  }

  engine::Engine& game() { return runtime->engine(); }

  // The main menu, past the splash, its loading cover and what a first visit brings up over it: the consent
  // question (answered No) and the reward calendar (closed).
  void ReachMenu() {
    // Both conditions are needed, because the settings button can already be laid out while the
    // loading cover still lies over it.
    ASSERT_TRUE(
        StepUntil([&] { return Find("settingsDialoug(true)") && !Find("loadingScreenObject"); }, 200, 0.1))
        << "scene " << game().activeSceneName();
    for (const char* dismiss : {"No", "buttonCloseWindow"}) {
      // A dialog that did not come up is passed over, so the helper does not depend on both being
      // shown.
      if (!Find(dismiss)) continue;
      ClickOn(dismiss);
      Step();
      EXPECT_FALSE(Find(dismiss)) << dismiss << " did not close its dialog";
    }
  }
  void OpenSettings() {
    ReachMenu();
    ClickOn("settingsDialoug(true)");
    Step();
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_TRUE(Find("settings_Dialoug")) << "the settings button did not open the dialog";
  }
  // Drags the slider to `value` (a press at that point of its track).
  void Slide(const std::string& name, float value) {
    const LaidOutWidget* w = Find(name);
    ASSERT_TRUE(w) << name;
    // The value is a fraction of the track's width: on a track from x 400 that is 200 wide, 0.25
    // presses at x 450, halfway down its height.
    const glm::vec2 p{w->rect.x + w->rect.w * value, w->rect.center().y};
    MoveTo(p);
    Button(p, true);
    Button(p, false);
    Step();
  }
  float SliderValue(const std::string& name) {
    // The slider must be laid out when this is called, as the result of Find is used unchecked.
    return Find(name)->object->GetComponent<ui::Slider>()->value();
  }

  app::AppOptions options;
  std::filesystem::path data_dir;
  std::unique_ptr<app::GameRuntime> runtime;
};

TEST_F(GameWindow, TheGamePlaysFromTheSplashThroughTheMenuIntoSettingsByMouseClicks) {
  ASSERT_TRUE(StepUntil([&] { return game().activeSceneName() == "MainMenu"; }));
  // Tells a brand card that played to its end from a splash that reached the menu some other way.
  EXPECT_EQ(window->video().lastOutcome(), app::desktop::BrandCardPlayer::Outcome::Ended);
  EXPECT_GT(window->video().framesDrawn(), 0) << "the splash's brand card was drawn";
  ReachMenu();

  const Screenshot menu = Shot();
  ExpectNotBlank(menu);
  // The backdrop colour is taken from the same picture, and a button counts as drawn when more
  // than half of its rectangle differs from that colour.
  const auto backdrop = Backdrop(menu);
  int buttons = 0;
  for (const LaidOutWidget& w : window->layout().widgets()) {
    // Every button the player can reach (none is hidden under a dialog now) is drawn where it is.
    if (w.kind != ui::WidgetKind::Button || !window->layout().HitTest(w.rect.center()).button) continue;
    ++buttons;
    EXPECT_GT(ShareDiffering(menu, *window, w.rect, backdrop), 0.5) << w.object->name() << " is not drawn";
  }
  // Without a minimum the loop above would pass even if it had found no button to check.
  EXPECT_GE(buttons, 5);

  // Written inside the profile folder, so TearDown deletes it too. PNG is lossless, which is why
  // the pixels read back can be compared for equality.
  const std::string png = (data_dir / "menu.png").string();
  std::string error;
  ASSERT_TRUE(app::desktop::WritePng(png, menu, error)) << error;
  const Screenshot back = ReadPng(png);
  EXPECT_EQ(back.width, menu.width);
  EXPECT_EQ(back.height, menu.height);
  EXPECT_TRUE(back.rgba == menu.rgba) << "the PNG holds the frame as drawn";

  ClickOn("settingsDialoug(true)");
  Step();
  ASSERT_TRUE(Find("settings_Dialoug"));
  const Screenshot settings = Shot();
  ExpectNotBlank(settings);
  for (const char* name :
       {"volumeSilder", "musicSilder", "changeQuality_Settings(1)", "settingsDialoug(false)"})
    EXPECT_GT(ShareDiffering(settings, *window, Find(name)->rect, Backdrop(settings)), 0.2) << name;

  ClickOn("settingsDialoug(false)");
  Step();
  EXPECT_FALSE(Find("settings_Dialoug"));
  EXPECT_TRUE(Find("settingsDialoug(true)"));
}

TEST_F(GameWindow, DraggingAVolumeSliderChangesTheGamesVolume) {
  OpenSettings();
  Slide("volumeSilder", 0.25f);
  EXPECT_NEAR(SliderValue("volumeSilder"), 0.25f, 0.01f);
  // The default of -1 lies outside the slider's range, so a value that was never saved fails the
  // check.
  EXPECT_NEAR(game().profile().GetFloat("savedVolume", -1), 0.25f, 0.01f);
  Slide("musicSilder", 0.9f);
  EXPECT_NEAR(game().profile().GetFloat("savedMusicVolume", -1), 0.9f, 0.01f);
}

TEST_F(GameWindow, TheOpenDialogShieldsTheMenuButtonsUnderIt) {
  OpenSettings();
  // Inside the dialog, between its rows, over the Play button behind it.
  const ui::Rect play = Find("playButton_new")->rect;
  const ui::Rect quality = Find("changeQuality_Settings(1)")->rect, rate = Find("rateusButton")->rect;
  // The height halfway between the two rows: with one row at y 300 and 40 high and the next at y
  // 380, it is (300 + 40 + 380) / 2 = 360. The assertions below stop the test if a changed layout
  // moves this point onto a button, off the dialog or off Play, where the click would prove
  // nothing.
  const glm::vec2 p{play.x + 20, (quality.y + quality.h + rate.y) / 2};
  ASSERT_TRUE(play.Contains(p));
  ASSERT_FALSE(window->layout().HitTest(p).button) << "the point lies between the dialog's buttons";
  ASSERT_TRUE(Find("settings_Dialoug")->rect.Contains(p));
  // A panel opened behind the dialog would add widgets to the layout, so an unchanged count over
  // five frames shows that the click went nowhere.
  const std::size_t before = window->layout().widgets().size();
  Click(p);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(Find("settings_Dialoug"));
  EXPECT_EQ(window->layout().widgets().size(), before) << "nothing opened behind the dialog";
}

TEST_F(GameWindow, ClosingTheWindowLeavesCleanlyWithTheProfileKept) {
  OpenSettings();
  Slide("musicSilder", 0.7f);
  // The slider's own value is the reference, not 0.7, because a press lands on a position that may
  // be rounded a little. What was saved must then match it as a float.
  const float music = SliderValue("musicSilder");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(Step());
  EXPECT_TRUE(window->windowClosed());
  runtime->Shutdown();
  runtime.reset();

  engine::Log log;
  auto profile = store::ProfileStore::Open((data_dir / "profile.sqlite3").string(), log);
  EXPECT_FLOAT_EQ(profile->GetFloat("savedMusicVolume", -1), music);
}

TEST_F(GameWindow, AFreeCoinsVideoPaysOnlyWhenWatchedToTheEnd) {
  ReachMenu();  // the consent answer starts the ads service
  // The balance is read from the profile under the key XP, so a payment counts only once it is
  // stored there.
  const auto coins = [&] { return game().profile().GetInt("XP", 0); };
  const int before = coins();
  const glm::vec2 close = app::desktop::AdOverlay::CloseButtonRect().center();
  std::size_t videos_loaded = 0;
  const auto show_video = [&] {
    const std::string loaded = "Nimbo Plugin:: AdMobManager:: HandleRewardedAdLoaded event received";
    // The log only grows, so each call waits for one more loaded line than the calls before it
    // used: the first needs 1, the second 2. A plain check for the line would let the second call
    // click before its video is ready.
    if (!StepUntil([&] { return runtime->log().Count(loaded) > videos_loaded; }, 100, 0.1)) return false;
    ++videos_loaded;
    ClickOn("RewardedVideoCoins(1)");
    return StepUntil([&] { return window->ads()->covering(); }, 5);
  };

  // Watched to the end (the countdown runs out): the coins are paid and the next video loads.
  ASSERT_TRUE(show_video()) << "the video did not show";
  EXPECT_TRUE(StepUntil([&] { return !window->ads()->covering(); }, 60, 0.1)) << "the countdown did not end";
  EXPECT_TRUE(StepUntil([&] { return coins() > before; }, 10)) << "watched to the end: the coins are paid";
  // The new balance is the baseline for the second video, whose early close must leave it as it
  // is.
  const int paid = coins();

  // Closed early on the overlay's close button: nothing more.
  ASSERT_TRUE(show_video()) << "the next video did not show";
  Click(close);
  EXPECT_TRUE(StepUntil([&] { return !window->ads()->covering(); }, 5));
  // The condition never holds, so this just lets the full time pass and gives a late payment the
  // chance to show up. The result is ignored for that reason.
  StepUntil([] { return false; }, 10);
  EXPECT_EQ(coins(), paid) << "closed early: nothing earned";
}

TEST_F(GameWindow, TheCanvasKeepsItsShapeInAResizedWindowAndClicksStillLand) {
  ReachMenu();
  SDL_SetWindowSize(window->window().sdl(), 1000, 700);
  // A window manager may apply the new size some frames later. The wait has a limit, and the
  // assertion after it reports the size actually reached.
  StepUntil([&] { return window->window().size() == glm::ivec2(1000, 700); }, 30);
  ASSERT_EQ(window->window().size(), glm::ivec2(1000, 700));
  const Screenshot shot = Shot();
  ASSERT_EQ(shot.width, 1000);
  ASSERT_EQ(shot.height, 700);
  // 1000 / 1280 of the canvas: 562.5 pixels high, with bars of 68.75 above and below.
  EXPECT_FLOAT_EQ(window->mapping().scale, 1000.0f / 1280.0f);
  // The upper bar ends at 68.75 and the lower one begins at 631.25, so rows 30 and 680 lie well
  // inside them; the three columns cover both ends and the middle.
  for (int x : {10, 500, 990}) {
    EXPECT_FALSE(Differ(shot.At(x, 30), {0, 0, 0, 255}, 2)) << "a bar above the canvas at x " << x;
    EXPECT_FALSE(Differ(shot.At(x, 680), {0, 0, 0, 255}, 2)) << "a bar below the canvas at x " << x;
  }
  EXPECT_GT(ShareDiffering(shot, *window, Find("settingsDialoug(true)")->rect, {0, 0, 0, 255}), 0.5);
  ClickOn("settingsDialoug(true)");
  Step();
  EXPECT_TRUE(Find("settings_Dialoug"));
}

TEST_F(GameWindow, F11TogglesFullScreen) {
  ReachMenu();
  ASSERT_FALSE(window->window().fullscreen());
  Tap(SDLK_F11);
  Step();
  EXPECT_TRUE(window->window().fullscreen());
  Tap(SDLK_F11);
  Step();
  EXPECT_FALSE(window->window().fullscreen());
}

TEST_F(GameWindow, KeysReachTheGameButTheOverlayKeyStaysWithTheWindow) {
  ReachMenu();
  const Screenshot without = Shot();
  Tap(SDLK_F3);
  Step();
  EXPECT_TRUE(window->statsVisible());
  EXPECT_FALSE(game().input().GetKeyDown(engine::Key::F3));
  EXPECT_FALSE(game().input().GetKeyUp(engine::Key::F3));
  const Screenshot with = Shot();
  // The reference colour is a pixel at the same place in the picture taken before the overlay, so
  // what differs here was added by it.
  EXPECT_GT(ShareDiffering(with, *window, {10, 10, 200, 60}, without.At(20, 20)), 0.1)
      << "the overlay is drawn";
  EXPECT_GT(window->stats().Median().frame, 0);

  Key(SDLK_ESCAPE, true);
  Step();
  EXPECT_TRUE(game().input().GetKeyDown(engine::Key::Escape)) << "Escape is the device's back key";
  Key(SDLK_ESCAPE, false);
  Step();
  EXPECT_TRUE(game().input().GetKeyUp(engine::Key::Escape));
}

TEST_F(GameWindow, VerticalSyncFollowsTheGamesQualitySettings) {
  ReachMenu();
  EXPECT_TRUE(window->vsyncWanted()) << "on by default";
  const bool supported = window->window().vsync();  // Xvfb offers none: the loop then paces itself
  game().quality().vSyncCount = 0;
  Step();
  EXPECT_FALSE(window->vsyncWanted());
  EXPECT_FALSE(window->window().vsync());
  game().quality().vSyncCount = 1;
  // The window takes up a changed quality setting while a frame runs, so the checks have to come
  // after a step.
  Step();
  EXPECT_TRUE(window->vsyncWanted());
  // Compared with what the window managed at the start, since a display that cannot synchronise
  // leaves this false although the game asks for it.
  EXPECT_EQ(window->window().vsync(), supported);
}

}  // namespace
}  // namespace desktop_testing
