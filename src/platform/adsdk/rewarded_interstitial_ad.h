#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adsdk/ad_core.h"
#include "platform/adsdk/ad_types.h"
#include "platform/adsdk/simulated_ad_network.h"

namespace adsdk {

// A rewarded full-screen ad obtained from a static Load. Show(on_reward) presents it once: `presented`,
// `paid_event`, then `on_reward` when watched to the end, then `dismissed`. Showing it before it loaded,
// again, or over another ad notifies `failed_to_present`.
class RewardedInterstitialAd {
 public:
  struct Handlers {
    std::function<void(const AdError&)> failed_to_present{};
    std::function<void()> presented{};
    std::function<void()> dismissed{};
    std::function<void(const AdValue&)> paid_event{};
  };
  // Exactly one of `ad` and `error` is set. Runs on the network's worker after the latency.
  using LoadCompletion =
      std::function<void(std::unique_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error)>;

  static void Load(SimulatedAdNetwork& network, const std::string& unit_id, const AdRequest& request,
                   LoadCompletion completion);

  ~RewardedInterstitialAd();
  RewardedInterstitialAd(const RewardedInterstitialAd&) = delete;
  RewardedInterstitialAd& operator=(const RewardedInterstitialAd&) = delete;

  void SetHandlers(Handlers handlers);
  void ClearHandlers();

  // True until it has been shown.
  bool IsLoaded() const;
  // `on_reward` is bound to this ad like its handlers: it never runs once the ad is destroyed.
  void Show(std::function<void(const Reward&)> on_reward);
  void Destroy();

  const std::string& unit_id() const { return unit_id_; }
  std::uint64_t id() const { return id_; }

 private:
  struct State {
    bool loaded = false;
    std::function<void(const Reward&)> on_reward;
  };
  using Core = detail::AdCore<Handlers, State>;

  RewardedInterstitialAd(std::shared_ptr<detail::NetworkCore> network, std::string unit_id);

  std::shared_ptr<detail::NetworkCore> network_;
  std::shared_ptr<Core> core_ = std::make_shared<Core>();
  std::string unit_id_;
  std::uint64_t id_;
};

}  // namespace adsdk
