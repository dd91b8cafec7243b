// The ad manager against the SDK's own thread: the network delivers while frames run. Run under
// ThreadSanitizer (the program is labelled `threads`).
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_mob_manager.h"
#include "ads/nimbo_ads_manager.h"
#include "ads_world.h"

namespace {

using ads_testing::AdsWorld;
using adsdk::AdFormat;
using adsdk::AnswerMode;

// What became of one rewarded request. When the test ends, paid must be 1 if started and watched
// are both true, and 0 in every other case.
struct ShowRecord {
  bool started = false;
  bool watched = false;
  int paid = 0;
};

// Shared by the test body and the Pay actions with no lock. That holds only while rewards run on
// the frame loop's thread: a reward run on the SDK's thread fails the check in Pay and races on
// this data.
struct Ledger {
  std::vector<ShowRecord> shows;
  // Taken at construction, so the ledger has to be created on the thread that steps the frames.
  std::thread::id frame_loop = std::this_thread::get_id();
  // True only during the ShowRewardedAd call, so a reward paid from within that call is caught.
  bool inside_show = false;
};

// The reward action of one request; a named type so the test can see which action the manager kept.
struct Pay {
  // An index rather than a pointer to the record, because the vector grows with each request and
  // may move its records.
  int request;
  Ledger* ledger;
  void operator()() const {
    EXPECT_EQ(std::this_thread::get_id(), ledger->frame_loop);
    EXPECT_FALSE(ledger->inside_show);
    ++ledger->shows[request].paid;
  }
};

TEST(AdMobManagerUnderLoad, EveryEarnedRewardIsPaidOnceAndNoneForAClosedAd) {
  constexpr int kStartedShows = 2000;
  // Ends the loop if videos stop starting; the check on started then fails instead of the test
  // hanging.
  constexpr int kMaxFrames = 400000;
  constexpr double kLatencies[] = {0.0, 0.02, 0.05, 0.1};
  constexpr AnswerMode kAnswers[] = {AnswerMode::Ask, AnswerMode::Watch, AnswerMode::Close};
  Ledger ledger;
  AdsWorld w({.seed = 7, .fill_rate = 0.8, .latency = 0.02, .answer = AnswerMode::Ask});
  w.Initialize(false);
  // The fixed seed repeats the numbers drawn, not the whole run: which branch uses the next number
  // can depend on what the SDK thread has delivered by then.
  std::mt19937 rng(20261222);
  std::uniform_real_distribution<double> fill(0.5, 1.0);

  int started = 0;
  int rewarded_on_screen = -1;  // the request whose video the player is watching (answer mode Ask)
  for (int frame = 0; started < kStartedShows && frame < kMaxFrames; ++frame) {
    // Six of the sixteen values disturb the network or a banner. The video step below runs in
    // every frame, whichever value is drawn.
    switch (rng() % 16) {
      case 0:
        w.network.SetFillRate(fill(rng));
        break;
      case 1:
        w.network.SetLatency(kLatencies[rng() % 4]);
        break;
      case 2:
        NimboAdsManager::ShowRectBanner();
        break;
      case 3:
        NimboAdsManager::HideLargeBanner();
        break;
      case 4:
        NimboAdsManager::ShowBannerAd(adsdk::AdSize::Banner(), adsdk::AdPosition::Top);
        break;
      case 5:
        NimboAdsManager::HideBannerAd();
        break;
      default:
        break;
    }
    if (const auto showing = w.network.Showing()) {
      // An open video is answered with a chance of one in four per frame, so it stays up for about
      // four frames on average while banners and network settings keep changing behind it.
      if (rng() % 4 == 0) {
        const bool watch = rng() % 2 == 0;
        ASSERT_TRUE(watch ? w.network.AnswerWatch() : w.network.AnswerClose());
        // Interstitials are answered here too, but they have no ledger record.
        if (showing->format == AdFormat::Rewarded) {
          ASSERT_GE(rewarded_on_screen, 0);
          ledger.shows[rewarded_on_screen].watched = watch;
          rewarded_on_screen = -1;
        }
      }
    } else if (rng() % 5 == 0) {
      w.network.SetAnswerMode(AnswerMode::Ask);
      NimboAdsManager::ShowInterstitialAd();
    } else {
      const AnswerMode answer = kAnswers[rng() % 3];
      w.network.SetAnswerMode(answer);
      // The size before the new record is added is that record's index.
      const int request = static_cast<int>(ledger.shows.size());
      ledger.shows.emplace_back();
      ledger.inside_show = true;
      NimboAdsManager::ShowRewardedAd(Pay{request, &ledger});
      ledger.inside_show = false;
      // A call may be refused, so the test looks at the action the manager holds. target returns
      // null if that is not a Pay, and a Pay with another number belongs to an earlier request; in
      // both cases this one did not start.
      const Pay* kept = w.manager->RewardHandle.target<Pay>();
      if (kept && kept->request == request) {
        ++started;
        ledger.shows[request].started = true;
        if (answer == AnswerMode::Ask) {
          rewarded_on_screen = request;
        } else {
          ledger.shows[request].watched = answer == AnswerMode::Watch;
        }
      }
    }
    // Mostly the SDK thread delivers while the next frame runs.
    w.Frame(rng() % 4 == 0);
  }
  // A rewarded video still open here keeps watched at false, so closing it must pay nothing.
  if (w.network.Showing()) w.network.AnswerClose();
  w.Wait(1.0);

  EXPECT_EQ(started, kStartedShows);
  int watched = 0;
  for (std::size_t i = 0; i < ledger.shows.size(); ++i) {
    const ShowRecord& show = ledger.shows[i];
    watched += show.started && show.watched;
    EXPECT_EQ(show.paid, show.started && show.watched ? 1 : 0) << "request " << i;
  }
  // Unpaid closed videos alone would prove little, so more than 500 of the 2000 must have been
  // watched.
  EXPECT_GT(watched, kStartedShows / 4);
}

struct TeardownCase {
  const char* name;
  adsdk::NetworkSettings settings;
  std::function<void(AdsWorld&, int& paid)> before;
  int most_paid;  // a reward earned before the destroying frame's Update may still be paid there
};

const TeardownCase kTeardownCases[] = {
    {"before the SDK has reported its initialisation",
     {.latency = 0.5},
     [](AdsWorld&, int&) { NimboAdsManager::InitializeAds(false); },
     0},
    {"while every format is loading",
     {.latency = 0.2},
     [](AdsWorld& w, int&) {
       NimboAdsManager::InitializeAds(false);
       // With a latency of 0.2 the initialisation report is due after 0.2 seconds and the loads it
       // starts at about 0.4, so a wait of 0.25 ends between the two.
       w.Wait(0.25);  // initialised; the first loads are under way
       NimboAdsManager::ShowBannerAd(adsdk::AdSize::Banner(), adsdk::AdPosition::Top);
       NimboAdsManager::ShowRectBanner();
       // A failed ASSERT leaves only this lambda; the test still goes on to destroy the manager
       // and check the result.
       ASSERT_TRUE(w.manager->isInitialized);
       ASSERT_FALSE(w.manager->isRewardedAdAvailable());
     },
     0},
    {"while a rewarded video is on screen",
     {.latency = 0.1, .answer = AnswerMode::Ask},
     [](AdsWorld& w, int& paid) {
       w.Initialize(false);
       NimboAdsManager::ShowRewardedAd([&paid] { ++paid; });
     },
     0},
    {"while the SDK thread is delivering",
     {.latency = 0.0, .answer = AnswerMode::Watch},
     [](AdsWorld& w, int& paid) {
       w.Initialize(false);
       NimboAdsManager::ShowRectBanner();
       NimboAdsManager::ShowRewardedAd([&paid] { ++paid; });
     },
     1},
};

TEST(AdMobManagerTeardown, ADestroyedManagerIsNeverReachedByTheNotificationsStillInFlight) {
  for (const TeardownCase& c : kTeardownCases) {
    SCOPED_TRACE(c.name);
    // Declared before the world so that it outlives the reward actions that refer to it.
    int paid = 0;
    AdsWorld w(c.settings);
    w.manager->RequiredRewardedInter = true;
    c.before(w, paid);
    w.world.engine.Destroy(w.manager->gameObject());
    w.Frame(false);  // destroyed at the end of this frame, while the SDK thread may still be delivering
    // Baseline taken once the manager is gone: a line added later would mean that a notification
    // still reached it.
    const std::size_t lines = w.ManagerLines().size();
    w.network.AnswerWatch();
    // Longer than the largest latency in the table, 0.5 seconds, so notifications still in flight
    // come due before the checks.
    w.Wait(2.0);
    EXPECT_EQ(w.ManagerLines().size(), lines);
    EXPECT_TRUE(w.network.DisplayedBanners().empty());
    EXPECT_EQ(w.network.Showing(), std::nullopt);
    // An upper bound, because thread timing decides whether the reward arrives before the last
    // Update.
    EXPECT_LE(paid, c.most_paid);
    EXPECT_FALSE(AdMobManager::adManager);
  }
}

}  // namespace
