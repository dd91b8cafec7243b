// The interstitial: kept loaded, asked for again whenever it is wanted and not ready, reloaded after it
// closes.
#include <exception>
#include <string>

#include "ads/ad_mob_manager.h"
#include "platform/adsdk/interstitial_ad.h"

void AdMobManager::RequestInterstitialAd(RetiredAds& retired) {
  if (!isInitialized) {
    log("InterstitialLoad! AdMob is Not Initialized yet.");
    return;
  }
  adsdk::SimulatedAdNetwork* network = adsdk::CurrentNetwork();
  if (!network) return;
  // The catch keeps an SDK failure from reaching the callers, among them OnInitSuccess, which
  // still has the rewarded ads to load.
  try {
    retired.Add(std::move(interstitial));
    interstitial = std::make_unique<adsdk::InterstitialAd>(*network, interID);
    // Copied for the closed handler, which can run after a replacement: if ad 7 reports its
    // closing when ad 8 is stored, the ids differ and the notice is only logged.
    const std::uint64_t id = interstitial->id();
    interstitial->SetHandlers({
        .loaded = LogHandler(link_, "HandleInterstitialAdLoaded event received"),
        .failed_to_load =
            LogErrorHandler(link_, "HandleFailedToReceiveInterstitialAd event received with message: "),
        .opening = LogHandler(link_, "HandleInterstitialAdOpened event received"),
        .closed =
            [link = link_, id] {
              Locked(link, [&](AdMobManager& manager, RetiredAds& retired_here) {
                manager.log("HandleInterstitialAdClosed event received");
                // A replaced interstitial's late notice does not replace its successor.
                if (manager.interstitial && manager.interstitial->id() == id) {
                  manager.RequestInterstitialAd(retired_here);
                }
              });
            },
    });
    interstitial->Load(Request());
  } catch (const std::exception& e) {
    log(std::string("InterstitialAd Load Failed with errorr: ") + e.what());
  }
}

// Not a pure query: when no loaded ad is found it also requests a new one, so that a later call
// can succeed. Callers hold the lock.
bool AdMobManager::InterstitialAvailable(RetiredAds& retired) {
  if (!isInitialized) {
    log("isInterstitialAvailable! AdMob is Not Initialized yet.");
    return false;
  }
  if (alwaysAvailableForDevelopment) return true;
  if (interstitial && interstitial->IsLoaded()) return true;
  RequestInterstitialAd(retired);
  return false;
}

bool AdMobManager::isInterstitialAdAvailable() {
  // Stays false when the manager is already gone, as Locked then skips the step.
  bool available = false;
  Locked(link_, [&](AdMobManager&, RetiredAds& retired) { available = InterstitialAvailable(retired); });
  return available;
}

void AdMobManager::ShowInterstitialAd() {
  Locked(link_, [&](AdMobManager&, RetiredAds& retired) {
    if (!isInitialized) {
      log("InterstitialShow! AdMob is Not Initialized yet.");
      return;
    }
    // Uses the inner check because the lock is already held. The null test matters with
    // alwaysAvailableForDevelopment, which answers true even when no interstitial exists. An ad
    // that is not ready is requested, but this call will not show it later.
    if (!InterstitialAvailable(retired) || !interstitial) return;
    try {
      interstitial->Show();
    } catch (const std::exception& e) {
      log(std::string("InterstitialShow Failed! ") + e.what());
    }
  });
}
