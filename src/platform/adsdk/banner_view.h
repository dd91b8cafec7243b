#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/adsdk/ad_core.h"
#include "platform/adsdk/ad_types.h"
#include "platform/adsdk/simulated_ad_network.h"

namespace adsdk {

// A banner at a fixed size and screen position. There is no separate show: once a load succeeds the banner
// is displayed until it is destroyed (a later failed reload leaves the loaded one on screen). `opening` and
// `closed` follow a tap on the banner.
class BannerView {
 public:
  struct Handlers {
    std::function<void()> loaded{};
    std::function<void(const AdError&)> failed_to_load{};
    std::function<void()> opening{};
    std::function<void()> closed{};
  };

  BannerView(SimulatedAdNetwork& network, std::string unit_id, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void SetHandlers(Handlers handlers);
  void ClearHandlers();

  void LoadAd(const AdRequest& request);
  // Takes the banner off the screen. After Destroy() returns no handler of this banner runs; a handler may
  // destroy its own banner.
  void Destroy();

  const std::string& unit_id() const { return unit_id_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  std::uint64_t id() const { return id_; }

 private:
  struct State {
    std::uint64_t generation = 0;
  };
  using Core = detail::AdCore<Handlers, State>;

  std::shared_ptr<detail::NetworkCore> network_;
  std::shared_ptr<Core> core_ = std::make_shared<Core>();
  std::string unit_id_;
  AdSize size_;
  AdPosition position_;
  std::uint64_t id_;
};

}  // namespace adsdk
