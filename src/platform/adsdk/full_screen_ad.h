#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/adsdk/ad_core.h"
#include "platform/adsdk/network_core.h"

namespace adsdk::detail {

// Load and show of the interstitial and the rewarded ad, which differ only in their notifications. Their
// handler sets name `loaded`, `failed_to_load`, `opening`, `failed_to_show` and `closed` alike.

struct FullScreenState {
  bool loaded = false;
  std::uint64_t generation = 0;  // only the answer to the latest load counts
};

inline AdError MakeError(int code, std::string_view message) {
  return {code, std::string(message)};
}

template <class Core>
void LoadFullScreen(NetworkCore& network, const std::shared_ptr<Core>& core, AdFormat format,
                    const std::string& unit_id, const AdRequest& request) {
  core->Act([&](FullScreenState& state) {
    state.loaded = false;
    const std::uint64_t generation = ++state.generation;
    network.RequestLoad(format, unit_id, request, [core, generation](bool filled) {
      core->Deliver([&](FullScreenState& s, const auto& handlers) -> std::function<void()> {
        if (s.generation != generation) return {};
        if (!filled) return Bind(handlers.failed_to_load, MakeError(kErrorNoFill, kNoFillMessage));
        s.loaded = true;
        return handlers.loaded;
      });
    });
  });
}

template <class Core>
bool IsFullScreenLoaded(Core& core) {
  bool loaded = false;
  core.Act([&](const FullScreenState& state) { loaded = state.loaded; });
  return loaded;
}

// Shows the loaded ad, which is used up by it; `finish(watched)` runs on the worker when the player answers.
template <class Core>
void ShowFullScreen(NetworkCore& network, const std::shared_ptr<Core>& core, ShowingAd ad,
                    std::function<void(bool watched)> finish) {
  core->Act([&](FullScreenState& state) {
    auto fail = [&](int code, std::string_view message) {
      network.Post([core, error = MakeError(code, message)] {
        core->Deliver(
            [&](FullScreenState&, const auto& handlers) { return Bind(handlers.failed_to_show, error); });
      });
    };
    if (!state.loaded) return fail(kErrorNotReady, kNotReadyMessage);
    auto opening = [core] {
      core->Deliver([](FullScreenState&, const auto& handlers) { return handlers.opening; });
    };
    if (!network.BeginShow(std::move(ad), std::move(opening), std::move(finish))) {
      return fail(kErrorAlreadyShowing, kAlreadyShowingMessage);
    }
    state.loaded = false;
  });
}

}  // namespace adsdk::detail
