/*
 * Drives a real window with SDL events and a small scene, and checks input, ad overlays, the brand
 * card and sound as a player would meet them. A test pushes events first and steps afterwards,
 * because an event does nothing until a frame, or the brand card's own loop, reads the queue.
 * Within a frame the game simulates, the ad network is moved to the game's time, and only then is
 * the picture drawn and the frame ended. Outcomes are read from the recorded clicks, the
 * transcript of ad events and the share of pixels that differ between screenshots.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/adsdk/ad_test_support.h"
#include "platform/engine/recording_device.h"
#include "platform/store/profile_store.h"
#include "small_screen.h"
#include "window_fixture.h"

namespace desktop_testing {
namespace {

using adsdk::testing::TestAd;
using adsdk::testing::Transcript;
using app::desktop::AdOverlay;
using app::desktop::BrandCardPlayer;
using Events = std::vector<std::string>;

// A small screen of our own in the window, with the simulated ad network answering on the overlay.
struct SceneWindow : WindowFixture {
  void SetUp() override {
    WindowFixture::SetUp();
    // A skip or a failed assertion in the base returns from the base's SetUp only, so without this
    // check the lines below would use a null window.
    if (IsSkipped() || HasFatalFailure()) return;
    screen.clicks = &clicks;
    profile = store::ProfileStore::Open(":memory:", log);
    engine::DeviceServices services = device.services();
    services.video = &window->video();
    game = std::make_unique<engine::Engine>(engine::EngineServices{
        .log = &log, .profile = profile.get(), .audio = &window->audio(), .device = services});
    game->scenes().Register(0, "Small", [this](engine::Engine& e) { screen.Build(e); });
    window->Attach({.engine = game.get(),
                    .ads = &network,
                    .frame = [this](double seconds, const std::function<void()>& draw) {
                      game->Simulate(seconds);
                      // The network runs on the game's clock, not the wall clock, so a single
                      // Step(0.1) carries it past its latency of 0.05 s.
                      network.AdvanceTo(game->time().realtimeSinceStartup);
                      network.WaitIdle();
                      draw();
                      game->EndFrame();
                    }});
    game->LoadScene(0);
    Step();
  }
  void TearDown() override {
    ads.clear();
    // The engine was given pointers to the log, the profile and the window's audio and video, so
    // it goes while all of them still exist.
    game.reset();
    WindowFixture::TearDown();
  }

  // Steps 0.1 s after Load, longer than the network's latency, so that the ad is ready when Show
  // is called. The transcript is cleared last, which leaves a test only the events that follow the
  // ad's appearance. The reference stays good when more ads are added, since the vector holds
  // pointers.
  TestAd& ShowRewarded() {
    ads.push_back(std::make_unique<TestAd>(network, adsdk::AdFormat::Rewarded, "rewarded", transcript));
    ads.back()->Load();
    Step(0.1);
    ads.back()->Show();
    Step();
    transcript.Clear();
    return *ads.back();
  }

  std::vector<std::string> clicks;
  SmallScreen screen;
  engine::Log log;
  std::unique_ptr<store::ProfileStore> profile;
  engine::RecordingDevice device;
  adsdk::SimulatedAdNetwork network{{.latency = 0.05, .answer = adsdk::AnswerMode::Ask}};
  Transcript transcript;
  std::vector<std::unique_ptr<TestAd>> ads;
  std::unique_ptr<engine::Engine> game;
};

TEST_F(SceneWindow, AClickOnAButtonRunsItsActionsOnceInTheNextFrame) {
  ClickOn("play");
  Step();
  EXPECT_EQ(clicks, Events{"play"});
  // The game's input saw the press too, at its point of the canvas.
  EXPECT_TRUE(game->input().GetPointerButtonDown(0));
  // Within 1 and not exact: the click's position is cut to whole window pixels on its way, which
  // can lose a fraction.
  EXPECT_NEAR(game->input().pointerPosition().x, CentreOf("play").x, 1);
  EXPECT_NEAR(game->input().pointerPosition().y, CentreOf("play").y, 1);
  Step();
  EXPECT_EQ(clicks, Events{"play"});
}

TEST_F(SceneWindow, TheWheelScrollsTheListUnderTheMouse) {
  const float before = Find("level[0]")->rect.x;
  // The wheel event below carries no position of its own, so the mouse is first put over the list,
  // which spans 100 to 400 by 500 to 600.
  MoveTo({150, 550});
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = window->window().id();
  wheel.wheel.y = -1;  // towards the player: further along the list
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(wheel);
  Step();
  Step();
  EXPECT_FLOAT_EQ(Find("level[0]")->rect.x, before - app::desktop::PointerRouter::kScrollStep);
}

TEST_F(SceneWindow, AShownAdCoversTheScreenAndItsCloseButtonClosesItEarlyForNothing) {
  const Screenshot before = Shot();
  const glm::vec2 play = CentreOf("play");
  ShowRewarded();
  const Screenshot covered = Shot();
  ASSERT_TRUE(window->ads()->covering());
  // The pixel at (160, 130) lies inside the play button and was taken without the ad, so it stands
  // for the button's look.
  EXPECT_GT(ShareDiffering(covered, *window, Find("play")->rect, before.At(160, 130)), 0.9)
      << "the game's button is hidden under the ad";
  EXPECT_GT(ShareDiffering(covered, *window, AdOverlay::CloseButtonRect(), covered.At(5, 5)), 0.3)
      << "the close button is drawn";

  Click(play);  // under the ad: the game does not get it
  Step();
  EXPECT_TRUE(window->ads()->covering());
  EXPECT_FALSE(game->input().GetPointerButtonDown(0)) << "the ad took the press";
  Click(AdOverlay::CloseButtonRect().center());
  Step();
  Step();
  EXPECT_FALSE(window->ads()->covering());
  EXPECT_EQ(transcript.Events(), Events{"closed"});
  EXPECT_EQ(clicks, Events{});

  const Screenshot after = Shot();
  EXPECT_LT(ShareChanged(before, after, *window, {0, 0, 1280, 720}), 0.01) << "the game shows again";
}

TEST_F(SceneWindow, AnAdWhoseCountdownRunsOutIsWatchedAndPaysItsReward) {
  ShowRewarded();
  // Nine steps of 0.5 s make 4.5 s. The half second or so that remains still counts as 1, and the
  // next 0.5 s ends the ad.
  for (int i = 0; i < 9; ++i) Step(0.5);
  EXPECT_TRUE(window->ads()->covering()) << "4.5 s in";
  EXPECT_EQ(window->ads()->secondsLeft(), 1);
  Step(0.5);
  Step();
  EXPECT_FALSE(window->ads()->covering());
  // The reward has to come before the close. The extra parentheses keep the macro from splitting
  // the list at its comma.
  EXPECT_EQ(transcript.Events(), (Events{"reward", "closed"}));
}

TEST_F(SceneWindow, TheBackKeyClosesAShownAdAndIsNotPassedToTheGame) {
  ShowRewarded();
  Tap(SDLK_ESCAPE);
  Step();
  EXPECT_FALSE(game->input().GetKeyDown(engine::Key::Escape));
  EXPECT_FALSE(game->input().GetKeyUp(engine::Key::Escape));
  Step();
  EXPECT_FALSE(window->ads()->covering());
  EXPECT_EQ(transcript.Events(), Events{"closed"});
}

TEST_F(SceneWindow, ALoadedBannerIsDrawnAsAnAdBoxAtTheBottomLeft) {
  const Screenshot before = Shot();
  ads.push_back(std::make_unique<TestAd>(network, adsdk::AdFormat::Banner, "banner", transcript));
  ads.back()->Load();
  Step(0.1);
  const Screenshot with = Shot();
  // The box ends at 470 + 250 = 720, the canvas's lower edge, and the strip checked next to it
  // covers the remaining 1280 - 300 = 980.
  const ui::Rect banner{0, 470, 300, 250};
  EXPECT_GT(ShareChanged(before, with, *window, banner), 0.8);
  EXPECT_LT(ShareChanged(before, with, *window, {300, 470, 980, 250}), 0.01)
      << "only the banner's rect changed";
  ads.back()->Destroy();
  const Screenshot gone = Shot();
  EXPECT_LT(ShareChanged(before, gone, *window, banner), 0.01);
}

TEST_F(SceneWindow, TheBrandCardEndsEarlyOnAKeyOrClickOnlyWhenAskedTo) {
  struct Case {
    const char* what;
    Uint32 event;
    bool cancel_on_input;
    BrandCardPlayer::Outcome outcome;
  };
  const Case cases[] = {
      {"a key cancels", SDL_KEYDOWN, true, BrandCardPlayer::Outcome::Cancelled},
      {"a click cancels", SDL_MOUSEBUTTONDOWN, true, BrandCardPlayer::Outcome::Cancelled},
      {"a key is ignored", SDL_KEYDOWN, false, BrandCardPlayer::Outcome::Ended},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Event e{};
    e.type = c.event;
    e.key.keysym.sym = SDLK_SPACE;
    // PlayFullScreen returns only when the card is over, so the input must already be waiting in
    // the queue.
    Push(e);
    window->video().PlayFullScreen("Corvane.mp4", "#204080", c.cancel_on_input);
    EXPECT_EQ(window->video().lastOutcome(), c.outcome);
    if (c.outcome == BrandCardPlayer::Outcome::Ended) {
      EXPECT_GT(window->video().framesDrawn(), 0);
    }
  }
  EXPECT_FALSE(window->windowClosed());
}

TEST_F(SceneWindow, ClosingTheWindowDuringTheBrandCardEndsItAndTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  // Cancelling on input is off here, so it is the quit event alone that ends the card.
  window->video().PlayFullScreen("Nimbo.mp4", "#000000", false);
  EXPECT_EQ(window->video().lastOutcome(), BrandCardPlayer::Outcome::WindowClosed);
  EXPECT_TRUE(window->windowClosed());
  EXPECT_FALSE(Step());
}

TEST_F(SceneWindow, ASoundThatPlaysReachesTheDevicesVoices) {
  ASSERT_TRUE(window->sound().audible()) << window->sound().problem();
  window->audio().PlayOneShot(1, "screen", {"click", 0.1}, 1);
  // Read straight after the call: the device's thread plays the click out in real time, and after
  // a wait the voice could be gone.
  EXPECT_EQ(window->sound().mixer()->voiceCount(), 1u);
}

}  // namespace
}  // namespace desktop_testing
