#include <gtest/gtest.h>

#include <cstdio>

#include "ad_test_support.h"

namespace adsdk {
namespace {

using testing::kAllFormats;
using testing::StepTo;
using testing::TestAd;
using testing::Transcript;

// Two seconds of frames at 1/60 s: ads of every format load at a half fill rate, full-screen ones are
// shown as soon as they have loaded. Returns every notification with the network time it arrived at.
std::vector<std::string> PlayScript(std::uint32_t seed, std::uint32_t reseed_to = 0) {
  SimulatedAdNetwork network({.seed = seed, .fill_rate = 0.5, .latency = 0.3});
  if (reseed_to != 0) network.SetSeed(reseed_to);
  Transcript transcript;
  std::vector<std::unique_ptr<TestAd>> ads;
  for (int copy = 0; copy < 2; ++copy) {
    for (AdFormat format : kAllFormats) {
      ads.push_back(std::make_unique<TestAd>(network, format,
                                             std::string(ToString(format)) + std::to_string(copy), transcript,
                                             /*name_events=*/true));
    }
  }
  std::size_t seen = 0;
  std::vector<std::string> timed;
  for (int frame = 1; frame <= 120; ++frame) {
    if (frame % 5 == 0) ads[(frame / 5) % ads.size()]->Load();
    for (auto& ad : ads) {
      if (ad->IsLoaded()) ad->Show();
    }
    StepTo(network, frame / 60.0);
    const auto events = transcript.Events();
    char time[16];
    std::snprintf(time, sizeof time, "%.4f ", network.Now());
    for (; seen < events.size(); ++seen) timed.push_back(time + events[seen]);
  }
  return timed;
}

TEST(AdDeterminism, TheSameSeedAndCallsGiveTheSameNotificationsAtTheSameTimes) {
  const auto first = PlayScript(11);
  EXPECT_EQ(PlayScript(11), first);
  EXPECT_EQ(PlayScript(99, /*reseed_to=*/11), first);
  EXPECT_GT(first.size(), 20u);
  EXPECT_NE(PlayScript(12), first);
}

}  // namespace
}  // namespace adsdk
