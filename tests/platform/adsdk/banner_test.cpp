/*
 * Checks banners from load to removal by comparing the network's list of displayed banners with
 * the notifications the handlers received. Each test sets up its own network with a fixed latency,
 * loads, and steps the clock past the moment the answer is due. No show call is involved: a
 * successful load alone puts a banner in the list, and destroying the banner takes it out.
 */
#include <gtest/gtest.h>

#include "ad_test_support.h"

namespace adsdk {
namespace {

using testing::StepTo;
using testing::TestAd;
using testing::Transcript;
using Events = std::vector<std::string>;

TEST(Banner, ALoadedBannerIsDisplayedAtItsSizeAndPositionUntilDestroyed) {
  SimulatedAdNetwork network({.latency = 0.5});
  Transcript transcript;
  BannerView banner(network, "big", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  banner.LoadAd({});
  // Loaded at time 0 with a latency of 0.5, the banner is not due at 0.4 but is due at exactly
  // 0.5.
  StepTo(network, 0.4);
  EXPECT_TRUE(network.DisplayedBanners().empty());

  StepTo(network, 0.5);
  const auto displayed = network.DisplayedBanners();
  // Stops the test here on a mismatch, since the lines below index the first entry.
  ASSERT_EQ(displayed.size(), 1u);
  EXPECT_EQ(displayed[0].ad_id, banner.id());
  EXPECT_EQ(displayed[0].unit_id, "big");
  EXPECT_EQ(displayed[0].size, (AdSize{300, 250}));
  EXPECT_EQ(displayed[0].position, AdPosition::BottomLeft);

  banner.Destroy();
  EXPECT_TRUE(network.DisplayedBanners().empty());
}

TEST(Banner, AFailedLoadDisplaysNothingButLeavesAnEarlierLoadOnScreen) {
  SimulatedAdNetwork network({.fill_rate = 0.0, .latency = 0.0});
  Transcript transcript;
  TestAd ad(network, AdFormat::Banner, "unit", transcript);
  ad.Load();
  StepTo(network, 0.1);
  EXPECT_TRUE(network.DisplayedBanners().empty());

  // The fill rate goes 0, 1, 0, and each load is stepped to its answer before the rate changes
  // again, so the outcomes are fail, load, fail.
  network.SetFillRate(1.0);
  ad.Load();
  StepTo(network, 0.2);
  network.SetFillRate(0.0);
  ad.Load();
  StepTo(network, 0.3);
  EXPECT_EQ(transcript.Events(), (Events{"failed_to_load: No fill", "loaded", "failed_to_load: No fill"}));
  EXPECT_EQ(network.DisplayedBanners().size(), 1u);
}

TEST(Banner, DestroyedWhileLoadingItIsNeverDisplayedNorNotified) {
  SimulatedAdNetwork network({.latency = 1.0});
  Transcript transcript;
  TestAd ad(network, AdFormat::Banner, "unit", transcript);
  ad.Load();
  StepTo(network, 0.5);
  ad.Destroy();
  // Goes well past 1.0, when the answer would have been due, so the silence is not just a matter
  // of waiting too little.
  StepTo(network, 2.0);
  EXPECT_TRUE(network.DisplayedBanners().empty());
  EXPECT_TRUE(transcript.Events().empty());
}

TEST(Banner, ABannerDestroyedFromItsOwnLoadedNotificationLeavesNothingDisplayed) {
  SimulatedAdNetwork network({.latency = 0.0});
  std::unique_ptr<BannerView> banner =
      std::make_unique<BannerView>(network, "unit", AdSize::Banner(), AdPosition::Bottom);
  int closed_calls = 0;
  // The handler destroys the banner that is calling it. The closed count staying at 0 shows that
  // destruction is not reported as a close.
  banner->SetHandlers({.loaded = [&] { banner.reset(); }, .closed = [&] { ++closed_calls; }});
  banner->LoadAd({});
  StepTo(network, 0.1);
  EXPECT_EQ(banner, nullptr);
  EXPECT_TRUE(network.DisplayedBanners().empty());
  EXPECT_EQ(closed_calls, 0);
}

TEST(Banner, ATapOnADisplayedBannerNotifiesOpeningThenClosed) {
  SimulatedAdNetwork network({.latency = 0.0});
  Transcript transcript;
  TestAd ad(network, AdFormat::Banner, "unit", transcript);
  // Nothing has been loaded yet, so there is no displayed banner to tap and the click is refused.
  EXPECT_FALSE(network.ClickBanner(ad.banner()->id()));
  ad.Load();
  StepTo(network, 0.1);
  EXPECT_TRUE(network.ClickBanner(ad.banner()->id()));
  StepTo(network, 0.2);
  EXPECT_EQ(transcript.Events(), (Events{"loaded", "opening", "closed"}));
}

TEST(Banner, TwoBannersAreListedInCreationOrder) {
  SimulatedAdNetwork network({.latency = 0.0});
  BannerView first(network, "first", AdSize::Banner(), AdPosition::Top);
  BannerView second(network, "second", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  // Loaded in the reverse of creation order, so a list kept in load order would fail the checks
  // below.
  second.LoadAd({});
  first.LoadAd({});
  StepTo(network, 0.1);
  const auto displayed = network.DisplayedBanners();
  ASSERT_EQ(displayed.size(), 2u);
  EXPECT_EQ(displayed[0].unit_id, "first");
  EXPECT_EQ(displayed[1].unit_id, "second");
}

}  // namespace
}  // namespace adsdk
