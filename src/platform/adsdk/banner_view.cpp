/*
 * Turns banner loads into jobs on the shared network and passes their answers to the handlers set
 * at that time. LoadAd queues a request; when the answer arrives on the worker, it reports either
 * no fill or, after registering the banner as displayed, a load. The queued callbacks share
 * ownership of the core, so they don't depend on the view object still existing, while Destroy
 * also takes the banner's id off the network.
 */
#include "platform/adsdk/banner_view.h"

#include "platform/adsdk/full_screen_ad.h"

namespace adsdk {

BannerView::BannerView(SimulatedAdNetwork& network, std::string unit_id, AdSize size, AdPosition position)
    : network_(network.core()),
      unit_id_(std::move(unit_id)),
      size_(size),
      position_(position),
      id_(network_->NewAdId()) {}

BannerView::~BannerView() {
  Destroy();
}

void BannerView::SetHandlers(Handlers handlers) {
  core_->SetHandlers(std::move(handlers));
}
void BannerView::ClearHandlers() {
  core_->SetHandlers({});
}

void BannerView::LoadAd(const AdRequest& request) {
  core_->Act([&](State& state) {
    // Answers carrying an older number are dropped: after two quick calls numbered 1 and 2, the
    // answer to 1 finds 2 in the state and notifies nobody.
    const std::uint64_t generation = ++state.generation;
    DisplayedBanner banner{id_, unit_id_, size_, position_};
    // The network goes in as a raw pointer because the job sits in that network's own queue, where
    // a shared pointer would make it keep itself alive.
    network_->RequestLoad(AdFormat::Banner, unit_id_, request,
                          [core = core_, network = network_.get(), banner, generation](bool filled) {
                            core->Deliver([&](State& s, const Handlers& handlers) -> std::function<void()> {
                              if (s.generation != generation) return {};
                              if (!filled) {
                                return detail::Bind(handlers.failed_to_load,
                                                    detail::MakeError(kErrorNoFill, kNoFillMessage));
                              }
                              // Displayed from here on, under the banner's lock so a concurrent Destroy()
                              // cannot miss it.
                              network->SetBannerDisplayed(banner, [core] {
                                core->Deliver([](State&, const Handlers& h) { return h.opening; });
                                core->Deliver([](State&, const Handlers& h) { return h.closed; });
                              });
                              return handlers.loaded;
                            });
                          });
  });
}

void BannerView::Destroy() {
  core_->Destroy([&] { network_->Forget(id_); });
}

}  // namespace adsdk
