/*
 * Loads and shows one rewarded ad through the shared full-screen templates, adding a reward step
 * to the end of a show. The worker runs the finish callback with the player's answer, which
 * becomes `earned_reward` and then `closed`, or `closed` alone. Load and Show meet in the core's
 * loaded flag: a show needs a successful load and uses it up.
 */
#include "platform/adsdk/rewarded_ad.h"

namespace adsdk {

RewardedAd::RewardedAd(SimulatedAdNetwork& network, std::string unit_id)
    : network_(network.core()), unit_id_(std::move(unit_id)), id_(network_->NewAdId()) {}

RewardedAd::~RewardedAd() {
  Destroy();
}

void RewardedAd::SetHandlers(Handlers handlers) {
  core_->SetHandlers(std::move(handlers));
}
void RewardedAd::ClearHandlers() {
  core_->SetHandlers({});
}

void RewardedAd::Load(const AdRequest& request) {
  detail::LoadFullScreen(*network_, core_, AdFormat::Rewarded, unit_id_, request);
}

bool RewardedAd::IsLoaded() const {
  return detail::IsFullScreenLoaded(*core_);
}

void RewardedAd::Show() {
  // Captures the core rather than `this`, because the job may still be queued when the ad object
  // is gone.
  auto finish = [core = core_](bool watched) {
    // Two notifications, each checked on its own: a reward handler may destroy the ad.
    if (watched) {
      core->Deliver([](detail::FullScreenState&, const Handlers& handlers) {
        return detail::Bind(handlers.earned_reward, SimulatedReward());
      });
    }
    core->Deliver([](detail::FullScreenState&, const Handlers& handlers) { return handlers.closed; });
  };
  detail::ShowFullScreen(*network_, core_, {id_, AdFormat::Rewarded, unit_id_, 0}, std::move(finish));
}

void RewardedAd::Destroy() {
  core_->Destroy([&] { network_->Forget(id_); });
}

}  // namespace adsdk
