/*
 * Passes the call on to the static ad functions; with no interstitial ready, nothing is shown.
 */
#include "ads/handle_animation_ad.h"

#include "ads/nimbo_ads_manager.h"

void handleAnimationAd::CallAd() {
  NimboAdsManager::ShowInterstitialAd();
}
