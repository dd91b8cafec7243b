#pragma once

#include <functional>
#include <string>

#include "platform/adsdk/ad_types.h"

class IRewardedInterstitialHandler;

// The only way game code reaches ads. Every operation logs its request, finds the ad manager and forwards
// the request, testing availability first where an ad has to be ready. Reward actions are called once, from
// the ad manager's each-frame step, when the player has earned the reward; never for an unavailable video or
// one closed early.
class NimboAdsManager {
 public:
  static constexpr const char* TAG = "Nimbo Plugin::";

  static void InitializeAds(bool consent, std::function<void()> callBack = nullptr);
  static void ShowBannerAd(adsdk::AdSize size, adsdk::AdPosition position);
  static void HideBannerAd();
  static void ShowRectBanner(adsdk::AdSize size, adsdk::AdPosition position);
  static void HideLargeBanner();
  static void ShowRewardedAd(std::function<void()> callback,
                             std::function<void()> noVideoAvailable = nullptr);
  static void ShowInterstitialAd();
  static bool isRewardedInterAdAvailable();
  static void ShowRewardedInterstitial(IRewardedInterstitialHandler* _delegate);

  // The game's medium rectangle at the bottom left.
  static void ShowRectBanner() {
    ShowRectBanner(adsdk::AdSize::MediumRectangle(), adsdk::AdPosition::BottomLeft);
  }

 private:
  static void log(const std::string& msg);
};
