#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace adsdk {

// Size of a banner view in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;

  static constexpr AdSize Banner() { return {320, 50}; }
  static constexpr AdSize LargeBanner() { return {320, 100}; }
  static constexpr AdSize MediumRectangle() { return {300, 250}; }
  static constexpr AdSize Leaderboard() { return {728, 90}; }

  friend bool operator==(const AdSize&, const AdSize&) = default;
};

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial };

// What a failed load or show reports; `message` is the text the game logs.
struct AdError {
  int code = 0;
  std::string message;

  const std::string& GetMessage() const { return message; }
};

// Error codes and texts of the simulated network.
inline constexpr int kErrorNoFill = 3;
inline constexpr int kErrorAlreadyShowing = 19;
inline constexpr int kErrorNotReady = 20;
inline constexpr std::string_view kNoFillMessage = "No fill";
inline constexpr std::string_view kAlreadyShowingMessage = "An ad is already showing";
inline constexpr std::string_view kNotReadyMessage = "The ad is not ready";

// What a rewarded format grants when it is watched to the end.
struct Reward {
  std::string type;
  double amount = 0;
};

// Revenue of one impression (the rewarded interstitial's paid event).
struct AdValue {
  std::int64_t value_micros = 0;
  std::string currency_code;
};

// One ad request: targeting extras as key-value pairs (the game adds "npa").
class AdRequest {
 public:
  AdRequest& AddExtra(std::string key, std::string value) {
    extras_[std::move(key)] = std::move(value);
    return *this;
  }
  std::optional<std::string> Extra(const std::string& key) const {
    auto it = extras_.find(key);
    if (it == extras_.end()) return std::nullopt;
    return it->second;
  }
  const std::map<std::string, std::string>& extras() const { return extras_; }

 private:
  std::map<std::string, std::string> extras_;
};

// "banner", "interstitial", "rewarded", "rewarded interstitial".
std::string_view ToString(AdFormat format);
std::string_view ToString(AdPosition position);

}  // namespace adsdk
