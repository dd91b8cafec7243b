/*
 * Checks the ad manager against a simulated ad network: what it requests, shows, logs and pays
 * out. The ad tests build an AdsWorld, initialise it with a consent value, act through
 * NimboAdsManager or the manager itself, and then read the network's requests, the log and the
 * manager's state. Rewards are earned on the SDK's thread but paid on the game's, so a test can
 * wait for the network to go idle, look, and then run a frame. The consent and instance tests use
 * a plain TestWorld, because they control when a manager is created.
 */
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_mob_manager.h"
#include "ads/ads_objects.h"
#include "ads/fb_analytics.h"
#include "ads/i_rewarded_interstitial_handler.h"
#include "ads/nimbo_ads_manager.h"
#include "ads_world.h"
#include "platform/store/profile_store.h"

namespace {

using ads_testing::AdsWorld;
using adsdk::AdFormat;
using adsdk::AnswerMode;
using Lines = std::vector<std::string>;

// ------------------------------------------------------------------------------- before initialisation

struct UninitialisedCase {
  const char* name;
  std::function<bool(AdMobManager&)> call;  // what an availability question answered; false for the rest
  Lines logged;
};

// The log texts are compared exactly, so their spelling, "RewaredAvailable" included, has to match
// the manager's. The two hide calls expect no line at all.
const UninitialisedCase kUninitialisedCases[] = {
    {"ShowBannerAd",
     [](AdMobManager& m) {
       m.ShowBannerAd(adsdk::AdSize::Banner(), adsdk::AdPosition::Bottom);
       return false;
     },
     {"BannerShow! AdMob is Not Initialized yet."}},
    {"ShowLargeBannerAd",
     [](AdMobManager& m) {
       m.ShowLargeBannerAd(adsdk::AdSize::MediumRectangle(), adsdk::AdPosition::BottomLeft);
       return false;
     },
     {"LargeBannerShow! AdMob is Not Initialized yet."}},
    {"HideBannerAd",
     [](AdMobManager& m) {
       m.HideBannerAd();
       return false;
     },
     {}},
    {"HideLargeBannerAd",
     [](AdMobManager& m) {
       m.HideLargeBannerAd();
       return false;
     },
     {}},
    {"isInterstitialAdAvailable",
     [](AdMobManager& m) { return m.isInterstitialAdAvailable(); },
     {"isInterstitialAvailable! AdMob is Not Initialized yet."}},
    {"ShowInterstitialAd",
     [](AdMobManager& m) {
       m.ShowInterstitialAd();
       return false;
     },
     {"InterstitialShow! AdMob is Not Initialized yet."}},
    {"isRewardedAdAvailable",
     [](AdMobManager& m) { return m.isRewardedAdAvailable(); },
     {"RewaredAvailable! AdMob is Not Initialized yet."}},
    {"ShowRewardedAd",
     [](AdMobManager& m) {
       m.ShowRewardedAd([] { ADD_FAILURE() << "a reward was paid before initialisation"; });
       return false;
     },
     {"RewardedShow! AdMob is Not Initialized yet."}},
    {"isRewardedInterstitialAdAvailable",
     [](AdMobManager& m) { return m.isRewardedInterstitialAdAvailable(); },
     {"isRewardedInterstitialAvailable! AdMob is Not Initialized yet."}},
    {"ShowRewardedInterstitialAd",
     [](AdMobManager& m) {
       // No handler is needed, because before initialisation the call is expected only to log.
       m.ShowRewardedInterstitialAd(nullptr);
       return false;
     },
     {"ShowRewardedInterstitialAvailable! AdMob is Not Initialized yet."}},
};

// Each call gets a new world that is never initialised, once with the development flag off and
// once with it on, so nothing left by one call can hide a fault in the next.
TEST(AdMobManagerBeforeInitialisation, NothingLoadsOrShowsAndNothingIsAvailableEvenInDevelopment) {
  for (bool development : {false, true}) {
    for (const UninitialisedCase& c : kUninitialisedCases) {
      SCOPED_TRACE(std::string(c.name) + (development ? " in development" : ""));
      AdsWorld w;
      // The flag is static and so shared by all managers, which is why both passes set it, false
      // included.
      AdMobManager::alwaysAvailableForDevelopment = development;
      EXPECT_FALSE(c.call(*w.manager));
      w.Wait(1.0);
      EXPECT_EQ(w.ManagerLines(), c.logged);
      EXPECT_TRUE(w.network.Requests().empty());
      EXPECT_TRUE(w.network.DisplayedBanners().empty());
      // Both statuses keep their starting value even in the hide cases: a hide before
      // initialisation is not recorded as Hiding.
      EXPECT_EQ(w.manager->GetBannerStatus(), BannerStatus::Showing);
      EXPECT_EQ(w.manager->GetLargeBannerStatus(), BannerStatus::Showing);
    }
  }
}

// ------------------------------------------------------------------------------------------- banners

struct BannerSlotCase {
  const char* name;
  // The unit id and the status are reached through member pointers, so one test body can drive
  // either slot.
  std::string AdMobManager::*unit;
  void (*show)();
  void (*hide)();
  BannerStatus (AdMobManager::*status)() const;
  adsdk::AdSize size;
  adsdk::AdPosition position;
  const char* request_line;
};

// ShowRectBanner takes no size or position, so the medium rectangle at the bottom left is what it
// has to choose by itself.
const BannerSlotCase kSlots[] = {
    {"banner", &AdMobManager::bannerID,
     [] { NimboAdsManager::ShowBannerAd(adsdk::AdSize::Banner(), adsdk::AdPosition::Top); },
     [] { NimboAdsManager::HideBannerAd(); }, &AdMobManager::GetBannerStatus, adsdk::AdSize::Banner(),
     adsdk::AdPosition::Top, "<color=red>===================Banner Request==================</color>"},
    {"large banner", &AdMobManager::BigBannerID, [] { NimboAdsManager::ShowRectBanner(); },
     [] { NimboAdsManager::HideLargeBanner(); }, &AdMobManager::GetLargeBannerStatus,
     adsdk::AdSize::MediumRectangle(), adsdk::AdPosition::BottomLeft,
     "<color=red>===================Large Rectangele Banner Request==================</color>"},
};

// Settle lets half a second pass so that a pending load can finish; without it the next step meets
// a load still under way.
enum class BannerStep { Show, Hide, Settle };

struct BannerSequence {
  const char* name;
  std::vector<BannerStep> steps;
  // How many banners are on screen after the last step; it is 0 or 1, since a slot never keeps
  // two.
  std::size_t displayed;
  BannerStatus status;
};

using enum BannerStep;
// The order of Hide and Settle matters. In Show, Hide, Settle the hide comes while the banner is
// still loading, and the late load must not bring it up, so 0 are displayed; in Show, Settle,
// Hide, Settle the hide takes away a banner already on screen.
const BannerSequence kSequences[] = {
    {"a show displays its banner once loaded", {Show, Settle}, 1, BannerStatus::Showing},
    {"hide right after show leaves no banner", {Show, Hide, Settle}, 0, BannerStatus::Hiding},
    {"two shows in a row leave one banner", {Show, Show, Settle}, 1, BannerStatus::Showing},
    {"a show over a displayed banner replaces it", {Show, Settle, Show, Settle}, 1, BannerStatus::Showing},
    {"hide takes a displayed banner away", {Show, Settle, Hide, Settle}, 0, BannerStatus::Hiding},
    {"show after hide displays again", {Show, Hide, Show, Settle}, 1, BannerStatus::Showing},
};

// Runs every sequence on both slots, each pair in a world of its own, and compares the end state
// only.
TEST(AdMobManagerBanners, EachSlotEndsWithWhatItsLastShowOrHideAskedFor) {
  for (const BannerSlotCase& slot : kSlots) {
    for (const BannerSequence& sequence : kSequences) {
      SCOPED_TRACE(std::string(slot.name) + ": " + sequence.name);
      AdsWorld w;
      w.Initialize(false);
      std::size_t shows = 0;
      for (BannerStep step : sequence.steps) {
        // The comma keeps the count under the same if, so it rises only with a Show step.
        if (step == Show) slot.show(), ++shows;
        if (step == Hide) slot.hide();
        if (step == Settle) w.Wait(0.5);
      }
      const std::string& unit = w.manager->*slot.unit;
      EXPECT_EQ(w.DisplayedBanners(unit), sequence.displayed);
      EXPECT_EQ(w.network.DisplayedBanners().size(), sequence.displayed);  // the other slot stays empty
      EXPECT_EQ(((*w.manager).*slot.status)(), sequence.status);
      // Each show logs its request, even one that is hidden or replaced later: Show, Show, Settle
      // gives two lines but one banner.
      EXPECT_EQ(w.world.log.Count(slot.request_line), shows);
      for (const auto& banner : w.network.DisplayedBanners()) {
        EXPECT_EQ(banner.size, slot.size);
        EXPECT_EQ(banner.position, slot.position);
      }
    }
  }
}

// -------------------------------------------------------------------------------------- rewarded ads

struct AnswerCase {
  AnswerMode answer;
  int paid;
};

// Follows one ad through its stages: shown, answered, reported by the SDK, then settled by the
// next frame. Watching pays 1 and closing early pays 0, but both end with a second request.
TEST(AdMobManagerRewarded, AnEarnedRewardIsPaidOnceFromTheNextUpdateAndTheNextAdLoads) {
  for (const AnswerCase c : {AnswerCase{AnswerMode::Watch, 1}, AnswerCase{AnswerMode::Close, 0}}) {
    SCOPED_TRACE(c.paid ? "watched" : "closed early");
    int paid = 0;
    std::thread::id paid_on;
    bool inside_show = false;
    // Ask leaves the ad on screen until the test answers it, which lets each stage be checked
    // separately.
    AdsWorld w({.latency = 0.1, .answer = AnswerMode::Ask});
    w.Initialize(false);
    ASSERT_EQ(w.Requests(AdFormat::Rewarded).size(), 1u);

    // Catches a reward that would be paid from inside the show call itself.
    inside_show = true;
    NimboAdsManager::ShowRewardedAd([&] {
      EXPECT_FALSE(inside_show);
      paid_on = std::this_thread::get_id();
      ++paid;
    });
    inside_show = false;
    // This holds with no wait after Initialize, so Initialize comes back with the first ad already
    // loaded.
    ASSERT_TRUE(w.network.Showing().has_value());
    ASSERT_TRUE(c.answer == AnswerMode::Watch ? w.network.AnswerWatch() : w.network.AnswerClose());
    w.network.WaitIdle();  // the SDK has told the manager on its own thread; nothing is paid there
    EXPECT_EQ(w.world.log.Count(std::string(AdMobManager::TAG) + "HandleRewardedAdRewarded event received"),
              static_cast<std::size_t>(c.paid));
    // The reward is known to the manager by now, but no frame has run, so nothing may be paid yet.
    EXPECT_EQ(paid, 0);

    w.Frame();
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(w.Requests(AdFormat::Rewarded).size(), 2u)
        << "the next ad loads after a payment or an early close";
    // The thread id is set only by a payment, so the early close has none to compare.
    if (c.paid) {
      EXPECT_EQ(paid_on, std::this_thread::get_id());
    }
    // Gives a second payment the time to show itself.
    w.Wait(1.0);
    EXPECT_EQ(paid, c.paid);
  }
}

// A reward waits for the next update, and after a quit none comes, so the quit itself has to pay
// it. The frame run afterwards shows that the waiting reward was cleared as it was paid.
TEST(AdMobManagerRewarded, ARewardEarnedJustBeforeTheGameQuitsIsStillPaid) {
  int paid = 0;
  AdsWorld w({.latency = 0.1, .answer = AnswerMode::Ask});
  w.Initialize(false);
  NimboAdsManager::ShowRewardedAd([&] { ++paid; });
  ASSERT_TRUE(w.network.AnswerWatch());
  w.network.WaitIdle();
  w.world.engine.ApplicationQuit();  // no frame comes after the video
  EXPECT_EQ(paid, 1);
  w.Frame();
  EXPECT_EQ(paid, 1) << "and only once";
}

// A video closed early is followed at once by the next load, so that the next press of a video button shows
// one (a press finding nothing loaded would only start the load, and the button would look dead).
TEST(AdMobManagerRewarded, AfterAnEarlyCloseTheNextAdLoadsAtOnceAndTheNextPressShowsIt) {
  AdsWorld w({.latency = 0.1, .answer = AnswerMode::Close});
  w.Initialize(false);
  ASSERT_TRUE(w.manager->isRewardedAdAvailable());
  w.manager->ShowRewardedAd([] { ADD_FAILURE() << "paid for a video closed early"; });
  w.Frames(2);
  EXPECT_EQ(w.Requests(AdFormat::Rewarded).size(), 2u) << "loaded again without being asked";
  // Longer than the 0.1 s latency, so the second ad is loaded before the next press.
  w.Wait(0.3);
  int paid = 0;
  // The first ad was closed by the simulated user; from here on ads are watched to the end.
  w.network.SetAnswerMode(AnswerMode::Watch);
  NimboAdsManager::ShowRewardedAd([&] { ++paid; });
  w.Wait(0.3);
  EXPECT_EQ(paid, 1) << "the press after the early close showed a video";
}

// Failed loads are tried again by themselves, each time a little later (1, 2, 4 ... s), until one fills.
TEST(AdMobManagerRewarded, FailedLoadsAreRetriedWithAGrowingDelayUntilOneFills) {
  // A fill rate of 0 makes every load fail, which starts the chain of retries.
  AdsWorld w({.fill_rate = 0.0, .latency = 0.1, .answer = AnswerMode::Watch});
  w.Initialize(false);
  const auto loads = [&] { return w.Requests(AdFormat::Rewarded).size(); };
  ASSERT_EQ(loads(), 1u);
  struct Step {
    double wait;
    std::size_t loads;
  };
  // First failure at about 0.1 s, retry 1 s later; second failure, retry 2 s later; then 4 s.
  for (const Step step :
       {Step{0.9, 1}, Step{0.4, 2}, Step{1.6, 2}, Step{0.6, 3}, Step{3.5, 3}, Step{0.7, 4}}) {
    // The checks fall at 0.9, 1.3, 2.9, 3.5, 7.0 and 7.7 s, just before and just after the retries
    // expected near 1.1, 3.2 and 7.3 s.
    w.Wait(step.wait);
    EXPECT_EQ(loads(), step.loads) << "after another " << step.wait << " s";
  }
  w.network.SetFillRate(1.0);
  // The fourth load fails near 7.4 s and the next delay is 8 s, so the fifth starts near 15.4 s;
  // this wait ends at 16.2 s, after it has filled.
  w.Wait(8.5);
  EXPECT_EQ(loads(), 5u);
  EXPECT_TRUE(w.manager->isRewardedAdAvailable());
  w.Wait(10);
  EXPECT_EQ(loads(), 5u) << "a filled load is kept, not retried";
}

// Refused on purpose: a second show before the first one's reward was paid would drop that reward or pay it
// to the second show's action.
TEST(AdMobManagerRewarded, AShowRequestedBeforeTheLastRewardWasPaidIsRefusedSoEachRewardReachesItsOwnAction) {
  int first = 0, second = 0;
  AdsWorld w({.latency = 0.1, .answer = AnswerMode::Ask});
  AdMobManager::alwaysAvailableForDevelopment = true;  // lets the second request reach the manager
  w.Initialize(false);
  NimboAdsManager::ShowRewardedAd([&] { ++first; });
  NimboAdsManager::ShowRewardedAd([&] { ++second; });  // while the first is on screen
  ASSERT_TRUE(w.network.AnswerWatch());
  w.network.WaitIdle();
  NimboAdsManager::ShowRewardedAd([&] { ++second; });  // earned, not yet paid
  w.Wait(0.5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // One refusal is for the show made while the first ad was on screen, the other for the show made
  // between earning and paying.
  EXPECT_EQ(w.world.log.Count(std::string(AdMobManager::TAG) +
                              "RewardedShow! The last rewarded ad has not finished yet."),
            2u);
}

// ------------------------------------------------------------------------------------- interstitials

TEST(AdMobManagerInterstitial, AnUnloadedOneStartsALoadAndShowsNothingAndAShownOneReloadsWhenClosed) {
  // The request count tells the story: 1 from initialisation, 2 and 3 from shows that found
  // nothing loaded, 4 from closing the ad that was shown.
  AdsWorld w({.fill_rate = 0.0, .latency = 0.1, .answer = AnswerMode::Ask});
  w.Initialize(false);
  ASSERT_EQ(w.Requests(AdFormat::Interstitial).size(), 1u);

  NimboAdsManager::ShowInterstitialAd();
  EXPECT_EQ(w.network.Showing(), std::nullopt);
  EXPECT_EQ(w.Requests(AdFormat::Interstitial).size(), 2u);

  w.network.SetFillRate(1.0);
  // The fill rate is now 1, so this third load succeeds, but the ad is not shown until it is asked
  // for again.
  NimboAdsManager::ShowInterstitialAd();  // replaces the load still under way
  w.Wait(0.5);
  EXPECT_EQ(w.Requests(AdFormat::Interstitial).size(), 3u);
  NimboAdsManager::ShowInterstitialAd();
  ASSERT_TRUE(w.network.Showing().has_value());
  EXPECT_EQ(w.network.Showing()->format, AdFormat::Interstitial);
  EXPECT_EQ(w.network.Showing()->unit_id, w.manager->interID);

  ASSERT_TRUE(w.network.AnswerClose());
  w.Wait(0.5);
  EXPECT_EQ(w.Requests(AdFormat::Interstitial).size(), 4u);
  EXPECT_TRUE(w.manager->isInterstitialAdAvailable());
}

// ------------------------------------------------------------------------------------------ requests

TEST(AdMobManagerRequests, CarryNpaOneWithoutConsentAndZeroWithItButNothingForTheRewardedInterstitial) {
  for (bool consent : {false, true}) {
    SCOPED_TRACE(consent ? "consent" : "no consent");
    AdsWorld w;
    // Set before Initialize, because the first rewarded interstitial is requested there.
    w.manager->RequiredRewardedInter = true;
    w.Initialize(consent);
    NimboAdsManager::ShowBannerAd(adsdk::AdSize::Banner(), adsdk::AdPosition::Top);
    NimboAdsManager::ShowRectBanner();
    w.Wait(0.5);

    std::vector<AdFormat> formats;
    for (const auto& request : w.network.Requests()) {
      formats.push_back(request.format);
      if (request.format == AdFormat::RewardedInterstitial) {
        EXPECT_TRUE(request.request.extras().empty());
      } else {
        EXPECT_EQ(request.request.Extra("npa"), consent ? "0" : "1") << adsdk::ToString(request.format);
      }
    }
    // Initialisation requests the three full-screen formats in this order, and the two shows
    // follow. The large banner has the same format as the small one and differs only in size.
    EXPECT_EQ(formats,
              (std::vector<AdFormat>{AdFormat::Interstitial, AdFormat::Rewarded,
                                     AdFormat::RewardedInterstitial, AdFormat::Banner, AdFormat::Banner}));
  }
}

// Initialisation is given the opposite of the stored value, so a manager that ignored its argument
// would fail in both passes.
TEST(AdMobManagerConsent, TheStoredConsentValueAppliesUntilInitialisationPassesOne) {
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    // AdsWorld comes with a manager already made, while here the stored value has to be in place
    // first.
    testing_support::TestWorld w;
    w.profile->SetInt("ConsentValue", stored);
    auto& manager = w.engine.CreateObject("AdMobManager").AddComponent<AdMobManager>();
    EXPECT_EQ(manager.consentGiven(), stored == 1);
    manager.initializeAds(stored == 0);
    EXPECT_EQ(manager.consentGiven(), stored == 0);
  }
}

// ------------------------------------------------------------------------------------------ instance

TEST(AdMobManagerInstance, TheFirstManagerAndAnalyticsSurviveSceneLoadsAndLaterCopiesDestroyThemselves) {
  testing_support::TestWorld w;
  // Both scenes run the same builder, so each load after the first makes another manager and
  // another analytics object.
  for (int index : {0, 1}) {
    w.engine.scenes().Register(index, index == 0 ? "Splash" : "MainMenu",
                               [](engine::Engine& e) { AddAdManagerObjects(e); });
  }
  w.engine.LoadScene("Splash");
  w.Frames(1);
  AdMobManager* first = AdMobManager::adManager.get();
  FbAnalytics* first_analytics = FbAnalytics::Instance.get();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first_analytics, nullptr);

  for (const char* scene : {"MainMenu", "Splash", "MainMenu"}) {
    w.engine.LoadScene(scene);
    // The new copies get two frames to remove themselves before the objects are counted.
    w.Frames(2);
    // Comparing pointers, not just a count, shows that the first object is the one that stayed.
    EXPECT_EQ(w.engine.FindObjectsOfType<AdMobManager>(), std::vector<AdMobManager*>{first});
    EXPECT_EQ(w.engine.FindObjectsOfType<FbAnalytics>(), std::vector<FbAnalytics*>{first_analytics});
  }
  EXPECT_EQ(AdMobManager::sharedManager(), first);
  EXPECT_TRUE(w.device.neverSleep);
}

TEST(AdMobManagerInstance, SharedManagerRegistersAManagerFoundInTheSceneOrAnswersNone) {
  testing_support::TestWorld w;
  EXPECT_EQ(AdMobManager::sharedManager(), nullptr);

  auto& manager = w.engine.CreateObject("AdMobManager").AddComponent<AdMobManager>();
  // Drops the registration made when the component was added, so that sharedManager has to search
  // the scene.
  AdMobManager::adManager.reset();
  // Cleared so that the list below holds only what the lookup itself causes.
  w.device.calls.clear();
  EXPECT_EQ(AdMobManager::sharedManager(), &manager);
  EXPECT_EQ(AdMobManager::adManager.get(), &manager);
  EXPECT_EQ(w.device.calls, std::vector<std::string>{"screen never sleep on"});
}

// ---------------------------------------------------------------------------- rewarded interstitials

struct RecordingHandler : IRewardedInterstitialHandler {
  // Outcomes are kept in order, so a test sees both which one came and whether it came twice.
  void onRewardGranted() override { calls.push_back("granted"); }
  void onRewardAdDismissedBeforeGrant() override { calls.push_back("dismissed"); }
  std::vector<std::string> calls;
};

TEST(AdMobManagerRewardedInterstitial, TheHandlerIsToldTheOutcomeOnceFromTheNextUpdate) {
  for (bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "closed early");
    // Declared before the world and so destroyed after it, because the manager is handed a bare
    // pointer.
    RecordingHandler handler;
    AdsWorld w({.latency = 0.1, .answer = AnswerMode::Ask});
    w.manager->RequiredRewardedInter = true;
    w.Initialize(false);
    ASSERT_TRUE(NimboAdsManager::isRewardedInterAdAvailable());

    NimboAdsManager::ShowRewardedInterstitial(&handler);
    ASSERT_TRUE(watch ? w.network.AnswerWatch() : w.network.AnswerClose());
    w.network.WaitIdle();
    // As with rewarded ads, the answer has reached the manager but the handler hears of it only
    // from a frame.
    EXPECT_TRUE(handler.calls.empty());
    w.Frame();
    EXPECT_EQ(handler.calls, std::vector<std::string>{watch ? "granted" : "dismissed"});
    // Reloaded by the dismissal and again by the frame step, as the manager always has.
    EXPECT_EQ(w.Requests(AdFormat::RewardedInterstitial).size(), 3u);
    // Time for the reload to finish and for a repeated call to show itself; the handler must still
    // have exactly one.
    w.Wait(0.5);
    EXPECT_EQ(handler.calls.size(), 1u);
    EXPECT_TRUE(NimboAdsManager::isRewardedInterAdAvailable());
  }
}

}  // namespace
