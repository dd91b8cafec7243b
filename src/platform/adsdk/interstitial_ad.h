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

// A full-screen ad between screens. Load it, wait for `loaded`, then Show() once; showing uses it up.
// Handlers run on the network's worker thread (see AdCore for the guarantees around Destroy).
class InterstitialAd {
 public:
  struct Handlers {
    std::function<void()> loaded{};
    std::function<void(const AdError&)> failed_to_load{};
    std::function<void()> opening{};
    std::function<void(const AdError&)> failed_to_show{};  // shown before it loaded, or over another ad
    std::function<void()> closed{};
  };

  InterstitialAd(SimulatedAdNetwork& network, std::string unit_id);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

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

}  // namespace adsdk
