/*
 * Forwards ad requests from game code to the shared ad manager. The manager is looked up anew on
 * every request and no pointer to it is kept here. Without a manager a request has no effect
 * beyond its log line, except that a rewarded request then reports that no video is available.
 */
#include "ads/nimbo_ads_manager.h"

#include <string>
#include <utility>

#include "ads/ad_mob_manager.h"
#include "platform/engine/engine.h"

// Writes through the running engine's log, so a call made while no engine exists leaves no line.
void NimboAdsManager::log(const std::string& msg) {
  if (engine::Engine* running = engine::Engine::currentOrNull()) running->log().Write(TAG + msg);
}

void NimboAdsManager::InitializeAds(bool consent, std::function<void()> callBack) {
  log("Initialize Calling");
  // Without a manager, callBack is dropped uncalled, while both log lines are still written.
  if (AdMobManager* manager = AdMobManager::sharedManager())
    manager->initializeAds(consent, std::move(callBack));
  log("Initialize Called");
}

void NimboAdsManager::ShowBannerAd(adsdk::AdSize size, adsdk::AdPosition position) {
  log("ShowBanner Called");
  if (AdMobManager* manager = AdMobManager::sharedManager()) manager->ShowBannerAd(size, position);
}

void NimboAdsManager::HideBannerAd() {
  log("HideBanner Called");
  if (AdMobManager* manager = AdMobManager::sharedManager()) manager->HideBannerAd();
}

void NimboAdsManager::ShowRectBanner(adsdk::AdSize size, adsdk::AdPosition position) {
  log("ShowLargeBanner Called");
  if (AdMobManager* manager = AdMobManager::sharedManager()) manager->ShowLargeBannerAd(size, position);
}

void NimboAdsManager::HideLargeBanner() {
  log("HideLargeBanner Called");
  if (AdMobManager* manager = AdMobManager::sharedManager()) manager->HideLargeBannerAd();
}

void NimboAdsManager::ShowRewardedAd(std::function<void()> callback, std::function<void()> noVideoAvailable) {
  log("RewardedAd Called");
  AdMobManager* manager = AdMobManager::sharedManager();
  // One of the two actions at most is used: when no video is ready, callback is dropped and
  // noVideoAvailable runs at once, inside this call.
  if (manager && manager->isRewardedAdAvailable()) {
    manager->ShowRewardedAd(std::move(callback));
  } else if (noVideoAvailable) {
    // Without an ad manager there is no video either.
    noVideoAvailable();
  }
}

void NimboAdsManager::ShowInterstitialAd() {
  log("InterstitialAd Called");
  AdMobManager* manager = AdMobManager::sharedManager();
  if (manager && manager->isInterstitialAdAvailable()) manager->ShowInterstitialAd();
}

bool NimboAdsManager::isRewardedInterAdAvailable() {
  AdMobManager* manager = AdMobManager::sharedManager();
  return manager && manager->isRewardedInterstitialAdAvailable();
}

void NimboAdsManager::ShowRewardedInterstitial(IRewardedInterstitialHandler* _delegate) {
  log("RewardedInterstitialAd Called");
  // No availability test is made here, unlike for interstitials; isRewardedInterAdAvailable gives
  // callers that answer beforehand.
  if (AdMobManager* manager = AdMobManager::sharedManager()) manager->ShowRewardedInterstitialAd(_delegate);
}
