#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adsdk/ad_types.h"

namespace adsdk {

// How the simulated player answers a full-screen ad once it shows.
enum class AnswerMode {
  Watch,  // watched to the end: rewarded formats grant their reward, then close
  Close,  // closed early: closes without a reward
  Ask,    // stays showing until AnswerWatch() or AnswerClose()
};

struct NetworkSettings {
  std::uint32_t seed = 1;
  double fill_rate = 1.0;  // probability that a load succeeds, 0..1
  double latency = 0.5;    // seconds from a load request to its answer
  AnswerMode answer = AnswerMode::Watch;
};

// "watch", "close", "ask".
std::string_view ToString(AnswerMode mode);
std::optional<AnswerMode> ParseAnswerMode(std::string_view text);

// The full-screen ad on screen.
struct ShowingAd {
  std::uint64_t ad_id = 0;
  AdFormat format = AdFormat::Interstitial;
  std::string unit_id;
  double seconds_shown = 0;
};

// A banner view that has loaded and is on screen until it is destroyed.
struct DisplayedBanner {
  std::uint64_t ad_id = 0;
  std::string unit_id;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
};

// A request as the network received it.
struct RecordedRequest {
  AdFormat format = AdFormat::Banner;
  std::string unit_id;
  AdRequest request;
  double time = 0;
};

}  // namespace adsdk
