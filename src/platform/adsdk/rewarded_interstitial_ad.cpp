/*
 * Builds the ad object only once its load has filled, then lets it be presented once. The
 * completion receives, on the network's worker, either a new ad already marked loaded or an error.
 * Show gives the network one callback for presentation and revenue and another for reward and
 * dismissal, and keeps the caller's reward function in the ad's state for the second. Nothing sets
 * the loaded flag again after a show, so another one needs a new Load and a new object.
 */
#include "platform/adsdk/rewarded_interstitial_ad.h"

#include "platform/adsdk/full_screen_ad.h"
#include "platform/adsdk/rewarded_ad.h"

namespace adsdk {

namespace {
// Revenue reported for one simulated impression.
const AdValue kImpressionValue{10000, "USD"};
}  // namespace

void RewardedInterstitialAd::Load(SimulatedAdNetwork& network, const std::string& unit_id,
                                  const AdRequest& request, LoadCompletion completion) {
  // The queued answer holds the network weakly: the network's own queue must not keep it alive.
  std::weak_ptr<detail::NetworkCore> weak_network = network.core();
  network.core()->RequestLoad(
      AdFormat::RewardedInterstitial, unit_id, request,
      [weak_network, unit_id, completion = std::move(completion)](bool filled) {
        // Without a completion nobody could take ownership of the ad, so none is built.
        if (!completion) return;
        auto core = weak_network.lock();
        // If the network is already gone, the completion is not called at all.
        if (!core) return;
        if (!filled) return completion(nullptr, detail::MakeError(kErrorNoFill, kNoFillMessage));
        // The constructor is private, so std::make_unique could not call it.
        std::unique_ptr<RewardedInterstitialAd> ad(new RewardedInterstitialAd(std::move(core), unit_id));
        // Marked before the completion runs, so the completion may call Show straight away.
        ad->core_->Act([](State& state) { state.loaded = true; });
        completion(std::move(ad), std::nullopt);
      });
}

// The id comes through the member, since the parameter is empty after the move. This relies on
// network_ being declared before id_.
RewardedInterstitialAd::RewardedInterstitialAd(std::shared_ptr<detail::NetworkCore> network,
                                               std::string unit_id)
    : network_(std::move(network)), unit_id_(std::move(unit_id)), id_(network_->NewAdId()) {}

RewardedInterstitialAd::~RewardedInterstitialAd() {
  Destroy();
}

void RewardedInterstitialAd::SetHandlers(Handlers handlers) {
  core_->SetHandlers(std::move(handlers));
}
void RewardedInterstitialAd::ClearHandlers() {
  core_->SetHandlers({});
}

bool RewardedInterstitialAd::IsLoaded() const {
  bool loaded = false;
  core_->Act([&](const State& state) { loaded = state.loaded; });
  return loaded;
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> on_reward) {
  core_->Act([&](State& state) {
    auto fail = [&](int code, std::string_view message) {
      // A failure is posted to the worker like the other notifications, so the handler does not
      // run inside Show.
      network_->Post([core = core_, error = detail::MakeError(code, message)] {
        core->Deliver([&](State&, const Handlers& h) { return detail::Bind(h.failed_to_present, error); });
      });
    };
    if (!state.loaded) return fail(kErrorNotReady, kNotReadyMessage);
    auto presented = [core = core_] {
      core->Deliver([](State&, const Handlers& h) { return h.presented; });
      core->Deliver([](State&, const Handlers& h) { return detail::Bind(h.paid_event, kImpressionValue); });
    };
    auto finish = [core = core_](bool watched) {
      if (watched) {
        core->Deliver([](State& s, const Handlers&) { return detail::Bind(s.on_reward, SimulatedReward()); });
      }
      core->Deliver([](State&, const Handlers& h) { return h.dismissed; });
    };
    // When another ad is showing, the loaded flag stays set and Show can be tried again later.
    if (!network_->BeginShow({id_, AdFormat::RewardedInterstitial, unit_id_, 0}, std::move(presented),
                             std::move(finish))) {
      return fail(kErrorAlreadyShowing, kAlreadyShowingMessage);
    }
    state.loaded = false;
    // Stored only for an accepted show. A second call while this ad is on screen fails the loaded
    // check above and leaves the first caller's function in place.
    state.on_reward = std::move(on_reward);
  });
}

void RewardedInterstitialAd::Destroy() {
  core_->Destroy([&] { network_->Forget(id_); });
}

}  // namespace adsdk
