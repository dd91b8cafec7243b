#pragma once

// Told the outcome of a shown rewarded interstitial, from the ad manager's each-frame step.
class IRewardedInterstitialHandler {
 public:
  virtual ~IRewardedInterstitialHandler() = default;
  virtual void onRewardGranted() = 0;
  virtual void onRewardAdDismissedBeforeGrant() = 0;
};
