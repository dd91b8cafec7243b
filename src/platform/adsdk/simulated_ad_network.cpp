/*
 * Passes calls through to a shared core object and owns the worker thread that runs that core's
 * loop. The network and the worker's lambda each hold a reference to the core, so neither depends
 * on the other to keep it alive. Apart from the core, one process-wide atomic pointer records the
 * registered network; it owns nothing, and the destructor takes itself out of it.
 */
#include "platform/adsdk/simulated_ad_network.h"

#include <atomic>

namespace adsdk {

namespace {
std::atomic<SimulatedAdNetwork*> current_network{nullptr};
}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(const NetworkSettings& settings)
    : core_(std::make_shared<detail::NetworkCore>(settings)),
      // The worker keeps the core alive on its own, so it may even outlive a network destroyed by a handler.
      worker_([core = core_] { core->Run(); }) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  SimulatedAdNetwork* self = this;
  // Clears the registration only if it still names this network, so one registered later stays in
  // place. The exchange overwrites its first argument on a mismatch, which is why a local copy of
  // `this` is passed.
  current_network.compare_exchange_strong(self, nullptr);
  // Has to come before the join, which returns only once Run has returned.
  core_->Stop();
  // True when a handler on the worker destroys the network: a thread cannot join itself, so it is
  // detached.
  if (worker_.get_id() == std::this_thread::get_id()) {
    worker_.detach();
  } else {
    worker_.join();
  }
  // By now the worker has either ended or is the very thread running this destructor.
  core_->DropPending();
}

void SimulatedAdNetwork::AdvanceTo(double seconds) {
  core_->AdvanceTo(seconds);
}
void SimulatedAdNetwork::WaitIdle() {
  core_->WaitIdle();
}
double SimulatedAdNetwork::Now() const {
  return core_->Now();
}

NetworkSettings SimulatedAdNetwork::Settings() const {
  return core_->Settings();
}
bool SimulatedAdNetwork::SetFillRate(double rate) {
  return core_->SetFillRate(rate);
}
bool SimulatedAdNetwork::SetLatency(double seconds) {
  return core_->SetLatency(seconds);
}
void SimulatedAdNetwork::SetAnswerMode(AnswerMode mode) {
  core_->SetAnswerMode(mode);
}
void SimulatedAdNetwork::SetSeed(std::uint32_t seed) {
  core_->SetSeed(seed);
}

std::optional<ShowingAd> SimulatedAdNetwork::Showing() const {
  return core_->Showing();
}
bool SimulatedAdNetwork::AnswerWatch() {
  return core_->Answer(true);
}
bool SimulatedAdNetwork::AnswerClose() {
  return core_->Answer(false);
}

std::vector<DisplayedBanner> SimulatedAdNetwork::DisplayedBanners() const {
  return core_->DisplayedBanners();
}
bool SimulatedAdNetwork::ClickBanner(std::uint64_t ad_id) {
  return core_->ClickBanner(ad_id);
}

std::vector<RecordedRequest> SimulatedAdNetwork::Requests() const {
  return core_->Requests();
}
void SimulatedAdNetwork::ClearRequests() {
  core_->ClearRequests();
}

void SetCurrentNetwork(SimulatedAdNetwork* network) {
  current_network.store(network);
}
SimulatedAdNetwork* CurrentNetwork() {
  return current_network.load();
}

}  // namespace adsdk
