#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ad_test_support.h"

namespace adsdk {
namespace {

using namespace std::chrono_literals;
using testing::StepTo;

// Destroy() and clearing the handlers both promise: once the call returns, no handler of the ad runs.
struct Detach {
  const char* name;
  void (*run)(InterstitialAd&);
};
const Detach kDetaches[] = {
    {"Destroy", [](InterstitialAd& ad) { ad.Destroy(); }},
    {"ClearHandlers", [](InterstitialAd& ad) { ad.ClearHandlers(); }},
};

TEST(AdDestroy, FromAnotherThreadWaitsForTheHandlerThatIsRunning) {
  for (const Detach& detach : kDetaches) {
    SCOPED_TRACE(detach.name);
    SimulatedAdNetwork network({.latency = 0.0});
    InterstitialAd ad(network, "unit");
    std::atomic<bool> entered{false}, finished{false};
    ad.SetHandlers({.loaded = [&] {
      entered = true;
      std::this_thread::sleep_for(50ms);
      finished = true;
    }});
    ad.Load({});
    while (!entered) std::this_thread::yield();
    detach.run(ad);
    EXPECT_TRUE(finished);
    network.WaitIdle();
  }
}

TEST(AdDestroy, AnAdMayDestroyItselfFromItsOwnHandlers) {
  SimulatedAdNetwork network({.latency = 0.0});
  auto rewarded = std::make_unique<RewardedAd>(network, "unit");
  int closed = 0;
  rewarded->SetHandlers({.loaded = [&] { rewarded->Show(); },
                         .earned_reward = [&](const Reward&) { rewarded.reset(); },
                         .closed = [&] { ++closed; }});
  rewarded->Load({});
  StepTo(network, 0.1);
  EXPECT_EQ(rewarded, nullptr);
  EXPECT_EQ(closed, 0);  // destroyed between its reward and its closed notification
}

// The owner of an ad deletes itself (and so the ad) on another thread while the ad's notifications are
// in flight. A handler running after that would touch freed memory, which the sanitizer builds report.
struct Owner {
  explicit Owner(SimulatedAdNetwork& network)
      : banner(network, "b", AdSize::Banner(), AdPosition::Top), interstitial(network, "i") {
    banner.SetHandlers(
        {.loaded = [this] { Touch(); }, .opening = [this] { Touch(); }, .closed = [this] { Touch(); }});
    interstitial.SetHandlers({.loaded =
                                  [this] {
                                    Touch();
                                    interstitial.Show();
                                  },
                              .failed_to_load = [this](const AdError&) { Touch(); },
                              .opening = [this] { Touch(); },
                              .failed_to_show = [this](const AdError&) { Touch(); },
                              .closed = [this] { Touch(); }});
  }
  void Touch() {
    if (*gone) ++*late;
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }

  // Declared first so that they outlive the ads during the owner's destruction.
  std::shared_ptr<std::atomic<bool>> gone = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<int>> late = std::make_shared<std::atomic<int>>(0);
  BannerView banner;
  InterstitialAd interstitial;
};

TEST(AdDestroy, HammeredFromAnotherThreadNoHandlerRunsAfterItsAdIsGone) {
  SimulatedAdNetwork network({.seed = 3, .fill_rate = 0.5, .latency = 0.0});
  std::atomic<bool> stop{false};
  // Settings change under the worker's feet, as the console does.
  std::thread console([&] {
    for (int i = 0; !stop; ++i) {
      network.SetFillRate((i % 3) / 2.0);
      network.SetAnswerMode(static_cast<AnswerMode>(i % 3));
      std::this_thread::yield();
    }
  });

  int late_total = 0;
  for (int round = 0; round < 200; ++round) {
    std::vector<std::unique_ptr<Owner>> owners;
    for (int i = 0; i < 8; ++i) owners.push_back(std::make_unique<Owner>(network));
    std::vector<std::shared_ptr<std::atomic<bool>>> gone;
    std::vector<std::shared_ptr<std::atomic<int>>> late;
    for (auto& owner : owners) {
      gone.push_back(owner->gone);
      late.push_back(owner->late);
      owner->banner.LoadAd({});
      owner->interstitial.Load({});
    }
    network.ClickBanner(owners[0]->banner.id());
    std::thread destroyer([&] {
      for (std::size_t i = 0; i < owners.size(); ++i) {
        owners[i].reset();
        *gone[i] = true;
      }
    });
    StepTo(network, network.Now() + 0.01);
    destroyer.join();
    network.WaitIdle();
    for (auto& count : late) late_total += *count;
  }
  stop = true;
  console.join();
  EXPECT_EQ(late_total, 0);
  EXPECT_TRUE(network.DisplayedBanners().empty());
}

}  // namespace
}  // namespace adsdk
