/*
 * Runs the manager's life from registration to shutdown and passes SDK results to the frame loop.
 * Awake registers one instance and reads the stored consent; initializeAds saves the consent it is
 * given and starts the SDK, whose answer sets isInitialized and starts the first loads. SDK
 * handlers hold the shared Link, not the manager, and go through Locked, which skips their work
 * once Shutdown has cleared the pointer. Outcomes that concern the game wait in atomic flags until
 * Update picks them up.
 */
#include "ads/ad_mob_manager.h"

#include <utility>

#include "platform/adsdk/banner_view.h"
#include "platform/adsdk/interstitial_ad.h"
#include "platform/adsdk/mobile_ads.h"
#include "platform/adsdk/rewarded_ad.h"
#include "platform/adsdk/rewarded_interstitial_ad.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"

engine::Ref<AdMobManager> AdMobManager::adManager;

namespace {
// The consent dialog stores the player's answer here; it applies until InitializeAds passes one.
constexpr const char* kConsentValueKey = "ConsentValue";
}  // namespace

AdMobManager::AdMobManager() : link_(std::make_shared<Link>()) {
  link_->manager = this;
}

AdMobManager::~AdMobManager() {
  Shutdown();
}

void AdMobManager::Awake() {
  // A second manager destroys its own object and stops here, so the first stays registered with
  // its ads and consent.
  if (adManager && adManager.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  adManager = this;
  engine().DontDestroyOnLoad(gameObject());
  engine().device().screen->SetNeverSleep(true);
  const bool stored_consent = engine().profile().GetInt(kConsentValueKey, 0) != 0;
  Locked(link_, [&](AdMobManager&, RetiredAds&) { consent = stored_consent; });
}

void AdMobManager::OnDestroy() {
  Shutdown();
}

// From here on no handler reaches this manager: the link is cut under the lock, then every SDK ad is
// destroyed (which waits out a handler still running on the SDK thread).
void AdMobManager::Shutdown() {
  // Declared before the lock so that it is destroyed after the unlock; destroying an ad waits for
  // its running handler, which may be waiting for this mutex.
  RetiredAds retired;
  std::lock_guard lock(link_->mutex);
  // OnDestroy and the destructor both come here; the second call finds the pointer cleared and
  // stops.
  if (!link_->manager) return;
  link_->manager = nullptr;
  retired.Add(std::move(interstitial));
  retired.Add(std::move(bannerView));
  retired.Add(std::move(largeBannerView));
  retired.Add(std::move(rewardedAd));
  retired.Add(std::move(rewardedInterstitialAd));
}

AdMobManager* AdMobManager::sharedManager() {
  if (!adManager) {
    engine::Engine* running = engine::Engine::currentOrNull();
    if (!running) return nullptr;
    if (AdMobManager* found = running->FindObjectOfType<AdMobManager>()) {
      adManager = found;
      running->DontDestroyOnLoad(found->gameObject());
      running->device().screen->SetNeverSleep(true);
    }
  }
  return adManager.get();
}

void AdMobManager::log(const std::string& msg) const {
  engine().log().Write(TAG + msg);
}

std::function<void()> AdMobManager::LogHandler(std::shared_ptr<Link> link, std::string text) {
  return [link = std::move(link), text = std::move(text)] {
    Locked(link, [&](AdMobManager& manager, RetiredAds&) { manager.log(text); });
  };
}

std::function<void(const adsdk::AdError&)> AdMobManager::LogErrorHandler(std::shared_ptr<Link> link,
                                                                         std::string text) {
  return [link = std::move(link), text = std::move(text)](const adsdk::AdError& error) {
    Locked(link, [&](AdMobManager& manager, RetiredAds&) { manager.log(text + error.GetMessage()); });
  };
}

adsdk::AdRequest AdMobManager::Request() const {
  adsdk::AdRequest request;
  // Consent given sends "0", consent withheld "1". This reads a guarded member, so callers hold
  // the lock.
  request.AddExtra("npa", consent ? "0" : "1");
  return request;
}

void AdMobManager::initializeAds(bool consent, std::function<void()> callBack) {
  log("InitializationCalling");
  // Stored before the SDK starts, because the first requests read it. The lock is released again
  // before Initialize, whose callback takes it.
  Locked(link_, [&](AdMobManager&, RetiredAds&) { this->consent = consent; });
  adsdk::SimulatedAdNetwork* network = adsdk::CurrentNetwork();
  if (!network) {
    log("Initialization Failed! No ad network is set.");
    return;
  }
  adsdk::Initialize(*network, [link = link_, callBack = std::move(callBack)] {
    Locked(link, [&](AdMobManager& manager, RetiredAds& retired) {
      manager.OnInitSuccess(retired);
      // The caller's action is game code: it runs on the frame loop.
      if (callBack) manager.engine().mainThread().Post(callBack);
    });
  });
}

void AdMobManager::OnInitSuccess(RetiredAds& retired) {
  log("Initialization Successful");
  // Must come first: each load below logs and returns while this is false.
  isInitialized = true;
  RequestInterstitialAd(retired);
  LoadRewardedAd(retired);
  if (RequiredRewardedInter) LoadRewardedInterstitial(retired);
}

void AdMobManager::Update() {
  // Runs every frame: three flag reads when nothing is waiting.
  if (isRewarded.load(std::memory_order_relaxed)) GiveReward();
  if (isRewardedInterClosed.load(std::memory_order_relaxed)) DeliverRewardedInterstitialOutcome();
  if (rewardedReloadDue.load(std::memory_order_relaxed)) ReloadRewardedWhenDue();
}

void AdMobManager::OnApplicationQuit() {
  Update();
}

BannerStatus AdMobManager::GetBannerStatus() const {
  // HandleBannerLoaded can change the status on the SDK thread. Do not call this inside a Locked
  // step, which would lock the mutex twice.
  std::lock_guard lock(link_->mutex);
  return bannerStatus;
}

BannerStatus AdMobManager::GetLargeBannerStatus() const {
  std::lock_guard lock(link_->mutex);
  return largeBannerStatus;
}

bool AdMobManager::consentGiven() const {
  std::lock_guard lock(link_->mutex);
  return consent;
}
