#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/adsdk/ad_core.h"
#include "platform/adsdk/ad_types.h"
#include "platform/adsdk/full_screen_ad.h"
#include "platform/adsdk/simulated_ad_network.h"

namespace adsdk {

// A full-screen video that grants a reward when watched to the end: `earned_reward`, then `closed`.
// Closed early it only notifies `closed`. Showing uses it up; it must be loaded again.
class RewardedAd {
 public:
  struct Handlers {
    std::function<void()> loaded{};
    std::function<void(const AdError&)> failed_to_load{};
    std::function<void()> opening{};
    std::function<void(const AdError&)> failed_to_show{};
    std::function<void(const Reward&)> earned_reward{};
    std::function<void()> closed{};
  };

  RewardedAd(SimulatedAdNetwork& network, std::string unit_id);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  void SetHandlers(Handlers handlers);
  void ClearHandlers();

  void Load(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  // After Destroy() returns no handler of this ad runs; a handler may destroy its own ad.
  void Destroy();

  const std::string& unit_id() const { return unit_id_; }
  std::uint64_t id() const { return id_; }

 private:
  using Core = detail::AdCore<Handlers, detail::FullScreenState>;

  std::shared_ptr<detail::NetworkCore> network_;
  std::shared_ptr<Core> core_ = std::make_shared<Core>();
  std::string unit_id_;
  std::uint64_t id_;
};

// What a rewarded format watched to the end grants.
inline Reward SimulatedReward() {
  return {"Reward", 1};
}

}  // namespace adsdk
