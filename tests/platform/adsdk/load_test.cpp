/*
 * Covers how the simulated network answers loads and initialization, what it records about
 * requests, which settings it accepts, and how it behaves around its own destruction. Time moves
 * only when a test steps it, so the tests can check both sides of a deadline without real waiting.
 * Where behaviour should not depend on the format, the test loops over kAllFormats with a new
 * network and transcript for each one. Answers arrive on the network's thread, and the tests read
 * results after StepTo has waited for it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ad_test_support.h"
#include "platform/adsdk/mobile_ads.h"

namespace adsdk {
namespace {

using testing::kAllFormats;
using testing::StepTo;
using testing::TestAd;
using testing::Transcript;

TEST(AdLoad, IsAnsweredOnlyOnceTheLatencyHasPassedAndOnTheNetworkThread) {
  for (AdFormat format : kAllFormats) {
    SCOPED_TRACE(std::string(ToString(format)));
    SimulatedAdNetwork network({.seed = 1, .fill_rate = 1.0, .latency = 1.0});
    Transcript transcript;
    TestAd ad(network, format, "unit", transcript);
    // Starting at 2.0 shows that the latency counts from the load and not from the network's
    // creation: the answer is due at 2.0 + 1.0 = 3.0.
    StepTo(network, 2.0);

    ad.Load();
    StepTo(network, 2.999);
    EXPECT_TRUE(transcript.Events().empty());
    EXPECT_FALSE(ad.IsLoaded());

    StepTo(network, 3.0);
    EXPECT_EQ(transcript.Events(), std::vector<std::string>{"loaded"});
    ASSERT_EQ(transcript.Threads().size(), 1u);
    EXPECT_NE(transcript.Threads()[0], std::this_thread::get_id());
    // TestAd::IsLoaded() is false for a banner even after its load has succeeded.
    EXPECT_EQ(ad.IsLoaded(), format != AdFormat::Banner);
  }
}

TEST(AdLoad, FailsWithNoFillAtFillRateZeroAndSucceedsAtFillRateOne) {
  struct Case {
    double fill_rate;
    std::string expected;
  };
  // Rates 0 and 1 leave nothing to chance, so all 20 loads must end the same way.
  for (const Case& c : {Case{0.0, "failed_to_load: No fill"}, Case{1.0, "loaded"}}) {
    for (AdFormat format : kAllFormats) {
      SCOPED_TRACE(std::string(ToString(format)) + " at fill " + std::to_string(c.fill_rate));
      SimulatedAdNetwork network({.seed = 7, .fill_rate = c.fill_rate, .latency = 0.0});
      Transcript transcript;
      TestAd ad(network, format, "unit", transcript);
      for (int i = 0; i < 20; ++i) {
        ad.Load();
        // Each load is answered before the next one starts; otherwise a newer load could replace
        // it and fewer than 20 events would be recorded.
        StepTo(network, network.Now() + 0.1);
      }
      EXPECT_EQ(transcript.Events(), std::vector<std::string>(20, c.expected));
    }
  }
}

TEST(AdLoad, OnlyTheLatestLoadOfAnAdIsAnswered) {
  SimulatedAdNetwork network({.latency = 1.0});
  Transcript transcript;
  TestAd ad(network, AdFormat::Interstitial, "unit", transcript);
  ad.Load();
  StepTo(network, 0.5);
  ad.Load();
  // The first load would have been answered at 1.0. The second, made at 0.5, is due at 1.5, so
  // silence here shows that the first was dropped.
  StepTo(network, 1.0);
  EXPECT_TRUE(transcript.Events().empty());
  StepTo(network, 1.5);
  EXPECT_EQ(transcript.Events(), std::vector<std::string>{"loaded"});
}

TEST(AdLoad, TheNetworkRecordsEveryRequestWithItsUnitFormatExtrasAndTime) {
  SimulatedAdNetwork network({.latency = 0.25});
  Transcript transcript;
  // Moves off zero so that the recorded time can be told apart from a default value, and from the
  // answer time of 4.25.
  StepTo(network, 4.0);
  std::vector<std::unique_ptr<TestAd>> ads;
  for (AdFormat format : kAllFormats) {
    ads.push_back(
        std::make_unique<TestAd>(network, format, "unit-" + std::string(ToString(format)), transcript));
  }
  // Loaded in the order of kAllFormats, which lets the loop below compare requests[i] with
  // kAllFormats[i].
  ads[0]->Load(AdRequest().AddExtra("npa", "1"));
  ads[1]->Load(AdRequest().AddExtra("npa", "0"));
  ads[2]->Load(AdRequest().AddExtra("npa", "1"));
  ads[3]->Load(AdRequest());
  StepTo(network, 5.0);

  const auto requests = network.Requests();
  ASSERT_EQ(requests.size(), 4u);
  // The nullopt entry keeps "extra not given" distinct from an extra whose value is "0".
  const std::optional<std::string> expected_npa[] = {"1", "0", "1", std::nullopt};
  for (std::size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(requests[i].format, kAllFormats[i]);
    EXPECT_EQ(requests[i].unit_id, "unit-" + std::string(ToString(kAllFormats[i])));
    EXPECT_EQ(requests[i].request.Extra("npa"), expected_npa[i]);
    EXPECT_EQ(requests[i].request.extras().size(), expected_npa[i] ? 1u : 0u);
    EXPECT_DOUBLE_EQ(requests[i].time, 4.0);
  }
  network.ClearRequests();
  EXPECT_TRUE(network.Requests().empty());
}

TEST(AdInitialize, CompletesOnTheNetworkThreadAfterTheLatency) {
  SimulatedAdNetwork network({.latency = 0.5});
  // A default thread id stands for no thread, so it marks "not completed yet". It is atomic
  // because the callback writes it from another thread.
  std::atomic<std::thread::id> completed_on{};
  Initialize(network, [&] { completed_on = std::this_thread::get_id(); });
  StepTo(network, 0.4);
  EXPECT_EQ(completed_on.load(), std::thread::id{});
  StepTo(network, 0.5);
  EXPECT_NE(completed_on.load(), std::thread::id{});
  EXPECT_NE(completed_on.load(), std::this_thread::get_id());
}

TEST(AdSettings, OutOfRangeValuesAreRefusedAndLeaveTheSettingAsItWas) {
  SimulatedAdNetwork network({.fill_rate = 0.5, .latency = 2.0});
  // NaN compares false with every bound, so a range check that only looks for values too low or
  // too high would let it through.
  for (double bad : {-0.1, 1.5, std::nan("")}) EXPECT_FALSE(network.SetFillRate(bad)) << bad;
  for (double bad : {-1.0, std::nan(""), HUGE_VAL}) EXPECT_FALSE(network.SetLatency(bad)) << bad;
  EXPECT_EQ(network.Settings().fill_rate, 0.5);
  EXPECT_EQ(network.Settings().latency, 2.0);

  // Zero is a valid value for both settings, not an out-of-range one.
  EXPECT_TRUE(network.SetFillRate(0.0));
  EXPECT_TRUE(network.SetLatency(0.0));
  network.SetAnswerMode(AnswerMode::Ask);
  EXPECT_EQ(network.Settings().fill_rate, 0.0);
  EXPECT_EQ(network.Settings().latency, 0.0);
  EXPECT_EQ(network.Settings().answer, AnswerMode::Ask);
}

TEST(AdSettings, AnswerModesReadAsTheConsoleWritesThem) {
  for (AnswerMode mode : {AnswerMode::Watch, AnswerMode::Close, AnswerMode::Ask}) {
    // Writing a mode and parsing it back must give the same mode. Parsing is case-sensitive, as
    // the refusal of "Watch" below shows.
    EXPECT_EQ(ParseAnswerMode(ToString(mode)), mode);
  }
  EXPECT_EQ(ParseAnswerMode("skip"), std::nullopt);
  EXPECT_EQ(ParseAnswerMode("Watch"), std::nullopt);
}

TEST(AdNetwork, TimeNeverRunsBackwards) {
  SimulatedAdNetwork network({.latency = 1.0});
  StepTo(network, 3.0);
  // Neither an earlier time nor NaN moves the clock, so it stays at 3.0.
  StepTo(network, 1.0);
  StepTo(network, std::nan(""));
  EXPECT_EQ(network.Now(), 3.0);
}

TEST(AdNetwork, SdkObjectsOutlivingTheirNetworkAreSafeAndNeverAnswered) {
  Transcript transcript;
  std::unique_ptr<TestAd> ad;
  {
    SimulatedAdNetwork network({.latency = 0.0});
    // A rewarded ad suits this test because TestAd uses its network reference only while
    // constructing one. Loading a rewarded interstitial would use that reference again after the
    // network is gone.
    ad = std::make_unique<TestAd>(network, AdFormat::Rewarded, "unit", transcript);
  }
  ad->Load();
  ad->Show();
  ad.reset();
  EXPECT_TRUE(transcript.Events().empty());
}

TEST(AdNetwork, TheCurrentNetworkIsClearedWhenItIsDestroyed) {
  auto network = std::make_unique<SimulatedAdNetwork>();
  SimulatedAdNetwork other;
  SetCurrentNetwork(network.get());
  EXPECT_EQ(CurrentNetwork(), network.get());
  network.reset();
  EXPECT_EQ(CurrentNetwork(), nullptr);

  SetCurrentNetwork(&other);
  SimulatedAdNetwork{};  // destroying a network that is not the current one leaves it alone
  EXPECT_EQ(CurrentNetwork(), &other);
  // The current network is shared by the whole process, so it is set back to null for whatever
  // test runs next.
  SetCurrentNetwork(nullptr);
}

}  // namespace
}  // namespace adsdk
