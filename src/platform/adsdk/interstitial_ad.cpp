/*
 * Takes one interstitial through load and show by handing the shared full-screen templates its
 * core, id and format. Results come back on the network's worker through that same core. An
 * accepted show clears the loaded flag, so another Load has to succeed before the next one.
 */
#include "platform/adsdk/interstitial_ad.h"

namespace adsdk {

InterstitialAd::InterstitialAd(SimulatedAdNetwork& network, std::string unit_id)
    : network_(network.core()), unit_id_(std::move(unit_id)), id_(network_->NewAdId()) {}

InterstitialAd::~InterstitialAd() {
  Destroy();
}

void InterstitialAd::SetHandlers(Handlers handlers) {
  core_->SetHandlers(std::move(handlers));
}
void InterstitialAd::ClearHandlers() {
  core_->SetHandlers({});
}

void InterstitialAd::Load(const AdRequest& request) {
  detail::LoadFullScreen(*network_, core_, AdFormat::Interstitial, unit_id_, request);
}

bool InterstitialAd::IsLoaded() const {
  return detail::IsFullScreenLoaded(*core_);
}

void InterstitialAd::Show() {
  // An interstitial grants nothing, so the watched flag is ignored and both answers end in
  // `closed`.
  auto finish = [core = core_](bool) {
    core->Deliver([](detail::FullScreenState&, const Handlers& handlers) { return handlers.closed; });
  };
  detail::ShowFullScreen(*network_, core_, {id_, AdFormat::Interstitial, unit_id_, 0}, std::move(finish));
}

void InterstitialAd::Destroy() {
  core_->Destroy([&] { network_->Forget(id_); });
}

}  // namespace adsdk
