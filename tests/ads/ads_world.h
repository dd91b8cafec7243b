#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_mob_manager.h"
#include "ads/nimbo_ads_manager.h"
#include "platform/adsdk/simulated_ad_network.h"
#include "support/test_world.h"

namespace ads_testing {

inline constexpr double kFrame = 1.0 / 60.0;

// The ad manager in a world on a simulated network, stepped the way the headless app steps it: a frame, then
// the network catches up with the engine's real time and delivers what is due.
class AdsWorld {
 public:
  explicit AdsWorld(adsdk::NetworkSettings settings = {.latency = 0.1}) : network(settings) {
    adsdk::SetCurrentNetwork(&network);
    manager = &world.engine.CreateObject("AdMobManager").AddComponent<AdMobManager>();
  }
  ~AdsWorld() { AdMobManager::alwaysAvailableForDevelopment = false; }

  // One frame; with `settle`, waits until the network has delivered what is due by then.
  void Frame(bool settle = true) {
    world.engine.Step(kFrame);
    network.AdvanceTo(world.engine.time().realtimeSinceStartup);
    if (settle) network.WaitIdle();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Wait(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame)) + 1); }

  // Initialises through the facade and waits until the SDK has reported and the first loads are answered.
  void Initialize(bool consent) {
    NimboAdsManager::InitializeAds(consent);
    Wait(2 * network.Settings().latency + 2 * kFrame);
  }

  // The manager's log lines, without its prefix.
  std::vector<std::string> ManagerLines() const {
    const std::string_view tag = AdMobManager::TAG;
    std::vector<std::string> lines;
    for (const std::string& line : world.log.All())
      if (line.starts_with(tag)) lines.push_back(line.substr(tag.size()));
    return lines;
  }

  std::vector<adsdk::RecordedRequest> Requests(adsdk::AdFormat format) const {
    std::vector<adsdk::RecordedRequest> found;
    for (auto& request : network.Requests())
      if (request.format == format) found.push_back(request);
    return found;
  }

  std::size_t DisplayedBanners(const std::string& unit_id) const {
    std::size_t count = 0;
    for (const auto& banner : network.DisplayedBanners()) count += banner.unit_id == unit_id;
    return count;
  }

  adsdk::SimulatedAdNetwork network;
  testing_support::TestWorld world;
  AdMobManager* manager = nullptr;
};

}  // namespace ads_testing
