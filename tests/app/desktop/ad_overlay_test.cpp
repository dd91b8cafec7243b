/*
 * Steps a simulated ad network by hand and checks what the overlay shows and what the ad reports
 * back. A test advances the clock, waits until the network is idle, then calls Update() so the
 * overlay takes in the new state. Answers travel the other way, from a click, the back key or a
 * finished countdown through the network to the ad's transcript, so the network has to settle
 * again before events are compared.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/ad_overlay.h"
#include "platform/adsdk/ad_test_support.h"

namespace app::desktop {
namespace {

using adsdk::testing::TestAd;
using adsdk::testing::Transcript;
using Events = std::vector<std::string>;

// A rewarded ad on screen in the window's answer mode (the player answers on the overlay).
struct OverlayFixture : ::testing::Test {
  // The 0.1 seconds exceed the network's latency of 0.05, so the ad is loaded before Show().
  // Clearing the transcript last leaves the tests with only the events that follow the ad's
  // appearance.
  OverlayFixture() {
    ad.Load();
    Advance(0.1);
    ad.Show();
    Advance(0);
    overlay.Update();
    transcript.Clear();
  }

  // Moves the network's clock on by `seconds` and lets its notifications arrive.
  void Advance(double seconds) {
    now += seconds;
    network.AdvanceTo(now);
    network.WaitIdle();
  }
  void Settle() { Advance(0); }

  double now = 0;
  // Declared before the ad and the overlay, which are built on it: members are constructed in this
  // order and destroyed in reverse.
  adsdk::SimulatedAdNetwork network{{.latency = 0.05, .answer = adsdk::AnswerMode::Ask}};
  Transcript transcript;
  TestAd ad{network, adsdk::AdFormat::Rewarded, "rewarded", transcript};
  AdOverlay overlay{network};
};

TEST_F(OverlayFixture, AShownAdCoversTheScreenWithACountdown) {
  ASSERT_TRUE(overlay.covering());
  EXPECT_EQ(overlay.secondsLeft(), 5);
  // Seconds round up: 5 - 3.2 = 1.8 shows as 2, and after 4.9 seconds the last 0.1 still shows as
  // 1.
  Advance(3.2);
  overlay.Update();
  EXPECT_EQ(overlay.secondsLeft(), 2);
  Advance(1.7);
  overlay.Update();
  EXPECT_TRUE(overlay.covering());
  EXPECT_EQ(overlay.secondsLeft(), 1);
}

TEST_F(OverlayFixture, WhenTheCountdownEndsTheAdIsWatchedAndPaysItsReward) {
  Advance(5.0);
  overlay.Update();
  Settle();
  EXPECT_FALSE(overlay.covering());
  EXPECT_EQ(network.Showing(), std::nullopt);
  EXPECT_EQ(transcript.Events(), (Events{"reward", "closed"}));
  overlay.Update();
  Settle();
  EXPECT_EQ(transcript.Events(), (Events{"reward", "closed"})) << "answered once";
}

TEST_F(OverlayFixture, ClosingBeforeTheCountdownEndsEarnsNothing) {
  struct Way {
    const char* what;
    void (*close)(AdOverlay&);
  };
  const Way ways[] = {
      {"the close button", [](AdOverlay& o) { o.ClickCovering(AdOverlay::CloseButtonRect().center()); }},
      {"the back key", [](AdOverlay& o) { o.Back(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Advance(4.0);
    overlay.Update();
    way.close(overlay);
    Settle();
    EXPECT_FALSE(overlay.covering());
    EXPECT_EQ(transcript.Events(), (Events{"closed"}));
    // The next ad.
    transcript.Clear();
    // Loading and showing anew gives the next way of closing a full countdown; the clear further
    // down drops the load and show events.
    ad.Load();
    Advance(0.1);
    ad.Show();
    Settle();
    overlay.Update();
    transcript.Clear();
    ASSERT_TRUE(overlay.covering());
  }
}

TEST_F(OverlayFixture, AClickAnywhereButTheCloseButtonLeavesTheAdShowing) {
  for (glm::vec2 p : {glm::vec2{640, 360}, glm::vec2{10, 10}, glm::vec2{1180, 150}}) {
    overlay.ClickCovering(p);
    Settle();
    overlay.Update();
    EXPECT_TRUE(overlay.covering());
  }
  EXPECT_EQ(transcript.Events(), Events{});
}

TEST(AdOverlayBanners, ABannerSitsAtItsPositionAndSizeAndATapOpensIt) {
  // On a 1280x720 canvas a 300x250 banner leaves 1280 - 300 = 980 and 720 - 250 = 470 to spare;
  // centring halves these to 490 and 235.
  const std::pair<adsdk::AdPosition, ui::Rect> cases[] = {
      {adsdk::AdPosition::BottomLeft, {0, 470, 300, 250}},
      {adsdk::AdPosition::TopRight, {980, 0, 300, 250}},
      {adsdk::AdPosition::Bottom, {490, 470, 300, 250}},
      {adsdk::AdPosition::Center, {490, 235, 300, 250}},
  };
  for (const auto& [position, rect] : cases) {
    adsdk::DisplayedBanner banner;
    banner.size = adsdk::AdSize::MediumRectangle();
    banner.position = position;
    const ui::Rect r = AdOverlay::BannerRect(banner);
    EXPECT_EQ(r.x, rect.x);
    EXPECT_EQ(r.y, rect.y);
    EXPECT_EQ(r.w, rect.w);
    EXPECT_EQ(r.h, rect.h);
  }

  adsdk::SimulatedAdNetwork network{{.latency = 0.05, .answer = adsdk::AnswerMode::Ask}};
  Transcript transcript;
  TestAd banner(network, adsdk::AdFormat::Banner, "banner",
                transcript);  // a medium rectangle at the bottom left
  AdOverlay overlay(network);
  banner.Load();
  network.AdvanceTo(0.1);
  network.WaitIdle();
  overlay.Update();
  ASSERT_EQ(overlay.banners().size(), 1u);
  EXPECT_FALSE(overlay.covering()) << "a banner does not cover the game";
  // The banner spans x 0 to 300 and y 470 to 720, so x 400 misses it and x 150 hits.
  EXPECT_FALSE(overlay.ClickBanner({400, 600}));
  EXPECT_TRUE(overlay.ClickBanner({150, 600}));
  network.WaitIdle();
  EXPECT_EQ(transcript.Events(), (Events{"loaded", "opening", "closed"}));
  banner.Destroy();
  overlay.Update();
  EXPECT_TRUE(overlay.banners().empty());
}

}  // namespace
}  // namespace app::desktop
