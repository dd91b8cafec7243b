/*
 * Checks the static ad calls that the game uses, and two small components built on them, against a
 * simulated network. Two tables drive the facade tests: one pairs a call with the exact log it
 * must leave on an uninitialised manager, the other brings the world into a state where no video
 * can be shown. The component tests initialise the ads first, because they need a loaded banner or
 * interstitial to act on. Each case builds its own AdsWorld, so no manager state carries over from
 * one to the next.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_mob_manager.h"
#include "ads/handle_animation_ad.h"
#include "ads/hide_bigbanner.h"
#include "ads/nimbo_ads_manager.h"
#include "ads_world.h"

namespace {

using ads_testing::AdsWorld;
using Lines = std::vector<std::string>;

struct FacadeLogCase {
  const char* name;
  std::function<void()> call;
  Lines log;  // everything written by the call, on an uninitialised manager
};

// Where the facade writes a line, it comes before the manager's. InitializeAds also writes one
// afterwards, which shows that the manager acts inside the call. The isRewardedInterAdAvailable
// query has no facade line, so only the manager's answer is expected.
const FacadeLogCase kFacadeLogCases[] = {
    {"InitializeAds",
     [] { NimboAdsManager::InitializeAds(false); },
     {"Nimbo Plugin::Initialize Calling", "Nimbo Plugin:: AdMobManager:: InitializationCalling",
      "Nimbo Plugin::Initialize Called"}},
    {"ShowBannerAd",
     [] { NimboAdsManager::ShowBannerAd(adsdk::AdSize::Banner(), adsdk::AdPosition::Top); },
     {"Nimbo Plugin::ShowBanner Called",
      "Nimbo Plugin:: AdMobManager:: BannerShow! AdMob is Not Initialized yet."}},
    {"HideBannerAd", [] { NimboAdsManager::HideBannerAd(); }, {"Nimbo Plugin::HideBanner Called"}},
    {"ShowRectBanner",
     [] { NimboAdsManager::ShowRectBanner(); },
     {"Nimbo Plugin::ShowLargeBanner Called",
      "Nimbo Plugin:: AdMobManager:: LargeBannerShow! AdMob is Not Initialized yet."}},
    {"HideLargeBanner", [] { NimboAdsManager::HideLargeBanner(); }, {"Nimbo Plugin::HideLargeBanner Called"}},
    {"ShowRewardedAd",
     [] { NimboAdsManager::ShowRewardedAd([] {}); },
     {"Nimbo Plugin::RewardedAd Called",
      "Nimbo Plugin:: AdMobManager:: RewaredAvailable! AdMob is Not Initialized yet."}},
    {"ShowInterstitialAd",
     [] { NimboAdsManager::ShowInterstitialAd(); },
     {"Nimbo Plugin::InterstitialAd Called",
      "Nimbo Plugin:: AdMobManager:: isInterstitialAvailable! AdMob is Not Initialized yet."}},
    {"isRewardedInterAdAvailable",
     [] { NimboAdsManager::isRewardedInterAdAvailable(); },
     {"Nimbo Plugin:: AdMobManager:: isRewardedInterstitialAvailable! AdMob is Not Initialized yet."}},
    {"ShowRewardedInterstitial",
     [] { NimboAdsManager::ShowRewardedInterstitial(nullptr); },
     {"Nimbo Plugin::RewardedInterstitialAd Called",
      "Nimbo Plugin:: AdMobManager:: ShowRewardedInterstitialAvailable! AdMob is Not Initialized yet."}},
};

TEST(NimboAdsManager, EachOperationLogsItsLineWithNoSpaceAfterThePrefixBeforeTheManagerActs) {
  for (const FacadeLogCase& c : kFacadeLogCases) {
    SCOPED_TRACE(c.name);
    AdsWorld w;
    // Drops whatever building the world wrote, so that the comparison sees the call's own lines.
    w.world.log.Clear();
    c.call();
    // Compares the whole list, so a missing, extra or reordered line fails the case.
    EXPECT_EQ(w.world.log.All(), c.log);
  }
}

struct UnavailableCase {
  const char* name;
  std::function<void(AdsWorld&)> prepare;
};

const UnavailableCase kUnavailableCases[] = {
    {"no ad manager",
     [](AdsWorld& w) {
       w.world.engine.Destroy(w.manager->gameObject());
       // Destroy takes effect at the end of a frame, so one has to run before the manager is
       // really gone.
       w.Frame();
     }},
    {"not initialised", [](AdsWorld&) {}},
    {"no fill",
     [](AdsWorld& w) {
       // Set before Initialize, so that the very first loads already come back empty.
       w.network.SetFillRate(0.0);
       w.Initialize(false);
     }},
};

TEST(NimboAdsManager, AnUnavailableVideoCallsTheUnavailableActionAtOnceAndNeverTheReward) {
  for (const UnavailableCase& c : kUnavailableCases) {
    SCOPED_TRACE(c.name);
    int rewards = 0, unavailable = 0;
    AdsWorld w;
    c.prepare(w);
    NimboAdsManager::ShowRewardedAd([&] { ++rewards; }, [&] { ++unavailable; });
    // Checked before another frame runs, which proves that the action is called inside
    // ShowRewardedAd and not later.
    EXPECT_EQ(unavailable, 1);
    NimboAdsManager::ShowRewardedAd([&] { ++rewards; });  // without an unavailable action nothing happens
    // Leaves time for a late reward or a second unavailable call to show up in the counters.
    w.Wait(1.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(unavailable, 1);
    EXPECT_EQ(w.network.Showing(), std::nullopt);
  }
}

TEST(HideBigbanner, HidesTheLargeBannerEachTimeItsObjectIsShown) {
  AdsWorld w;
  w.Initialize(false);
  NimboAdsManager::ShowRectBanner();
  w.Wait(0.5);
  // The banner must be on screen first, otherwise the count of 0 below would prove nothing.
  ASSERT_EQ(w.DisplayedBanners(w.manager->BigBannerID), 1u);

  auto& object = w.world.engine.CreateObject("HideBigbanner");
  object.AddComponent<HideBigbanner>();
  // No frame runs in between: adding the component to an active object hides the banner at once.
  EXPECT_EQ(w.DisplayedBanners(w.manager->BigBannerID), 0u);
  EXPECT_EQ(w.manager->GetLargeBannerStatus(), BannerStatus::Hiding);

  // Switched off first so that SetActive(true) is a real change of state; the banner shown
  // meanwhile must stay up until then.
  object.SetActive(false);
  NimboAdsManager::ShowRectBanner();
  w.Wait(0.5);
  ASSERT_EQ(w.DisplayedBanners(w.manager->BigBannerID), 1u);
  object.SetActive(true);
  EXPECT_EQ(w.DisplayedBanners(w.manager->BigBannerID), 0u);
}

TEST(HandleAnimationAd, CallAdShowsTheLoadedInterstitial) {
  // Ask leaves the interstitial on screen, where the checks can inspect it, instead of answering
  // it automatically.
  AdsWorld w({.latency = 0.1, .answer = adsdk::AnswerMode::Ask});
  w.Initialize(false);
  auto& caller = w.world.engine.CreateObject("handleAnimationAd").AddComponent<handleAnimationAd>();
  caller.CallAd();
  // Stops the test here if nothing is showing, because the next checks dereference the optional.
  ASSERT_TRUE(w.network.Showing().has_value());
  EXPECT_EQ(w.network.Showing()->format, adsdk::AdFormat::Interstitial);
  EXPECT_EQ(w.network.Showing()->unit_id, w.manager->interID);
}

}  // namespace
