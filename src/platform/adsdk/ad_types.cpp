/*
 * Turns the ad enumerations into fixed lower-case words and reads an answer mode back from its
 * word. The views refer to string literals, so callers may keep them.
 */
#include "platform/adsdk/ad_types.h"

#include "platform/adsdk/network_settings.h"

namespace adsdk {

std::string_view ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::RewardedInterstitial:
      return "rewarded interstitial";
  }
  // Reached only by a value outside the listed cases; having no default label lets compilers warn
  // about a forgotten enumerator.
  return "unknown";
}

std::string_view ToString(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "top";
    case AdPosition::Bottom:
      return "bottom";
    case AdPosition::TopLeft:
      return "top-left";
    case AdPosition::TopRight:
      return "top-right";
    case AdPosition::BottomLeft:
      return "bottom-left";
    case AdPosition::BottomRight:
      return "bottom-right";
    case AdPosition::Center:
      return "center";
  }
  return "unknown";
}

std::string_view ToString(AnswerMode mode) {
  switch (mode) {
    case AnswerMode::Watch:
      return "watch";
    case AnswerMode::Close:
      return "close";
    case AnswerMode::Ask:
      return "ask";
  }
  return "unknown";
}

std::optional<AnswerMode> ParseAnswerMode(std::string_view text) {
  // Comparing with ToString keeps both directions in step. The match is exact: "ask" parses, "Ask"
  // gives nullopt. A new mode must join this list to be parsed.
  for (AnswerMode mode : {AnswerMode::Watch, AnswerMode::Close, AnswerMode::Ask}) {
    if (text == ToString(mode)) return mode;
  }
  return std::nullopt;
}

}  // namespace adsdk
