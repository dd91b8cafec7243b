#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/adsdk/network_core.h"
#include "platform/adsdk/network_settings.h"

namespace adsdk {

// The ad network the SDK objects talk to, simulated. The app creates one and hands it to every SDK object
// (or registers it with SetCurrentNetwork for game code that is not handed one).
//
// Every notification is delivered on the network's own worker thread, never on the caller's thread and
// never inside the call that caused it. The network runs on the time the app pushes with AdvanceTo (the
// engine's real-time clock): a load requested at time t is answered at t + latency; show and answer
// notifications are due at once. Headless runs call WaitIdle() after each frame.
//
// Reproducible: fills come from a std::mt19937 seeded with the seed setting, one draw per load request, so
// the same seed and the same calls at the same times give the same fills and the same notification order.
class SimulatedAdNetwork {
 public:
  explicit SimulatedAdNetwork(const NetworkSettings& settings = {});
  // Stops the worker; notifications still queued are dropped. SDK objects may outlive the network: their
  // later requests are never answered.
  ~SimulatedAdNetwork();
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  // Moves the network's time forward (never back).
  void AdvanceTo(double seconds);
  // Blocks until every notification due at or before the current time has been delivered and its handler
  // has returned (including notifications those handlers caused that are due by then). Returns at once
  // when called from a handler.
  void WaitIdle();
  double Now() const;

  // Settings may be changed at any time from any thread. Out-of-range values are refused (false).
  NetworkSettings Settings() const;
  bool SetFillRate(double rate);
  bool SetLatency(double seconds);
  void SetAnswerMode(AnswerMode mode);
  // Restarts the fill sequence from `seed`.
  void SetSeed(std::uint32_t seed);

  // The full-screen ad on screen (only in Ask mode does one stay there), and the player's answer to it.
  std::optional<ShowingAd> Showing() const;
  bool AnswerWatch();
  bool AnswerClose();

  // Banner views that have loaded and are not destroyed, in creation order.
  std::vector<DisplayedBanner> DisplayedBanners() const;
  // The player taps a displayed banner: it notifies opening, then closed. False when not displayed.
  bool ClickBanner(std::uint64_t ad_id);

  // Every load request received (the most recent 1024), oldest first.
  std::vector<RecordedRequest> Requests() const;
  void ClearRequests();

  // For the SDK objects.
  const std::shared_ptr<detail::NetworkCore>& core() const { return core_; }

 private:
  std::shared_ptr<detail::NetworkCore> core_;
  std::thread worker_;
};

// The network the app chose, for game code that reaches the SDK without being handed one. The app sets it
// at start-up; it is cleared when that network is destroyed. nullptr when none is set.
void SetCurrentNetwork(SimulatedAdNetwork* network);
SimulatedAdNetwork* CurrentNetwork();

}  // namespace adsdk
