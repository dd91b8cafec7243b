#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ads/banner_status.h"
#include "ads/retired_ads.h"
#include "platform/adsdk/ad_types.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace adsdk {
class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
}  // namespace adsdk

class IRewardedInterstitialHandler;

// The one component that talks to the ads SDK. It initialises the SDK with the player's consent, keeps one
// interstitial and one rewarded ad loaded (and a rewarded interstitial when asked to), and creates and
// destroys the two banner slots. Game code reaches it only through NimboAdsManager.
//
// Threads: SDK notifications arrive on the ad network's thread. Their handlers only log, set the atomic
// flags below and replace SDK ads, under the manager's lock; the reward action and the rewarded-interstitial
// handler are called from Update only, so game code runs on the frame loop. SDK ads are never destroyed
// while the lock is held (see RetiredAds). Once the manager is destroyed no handler touches it again.
class AdMobManager : public engine::Behaviour {
 public:
  static constexpr const char* TAG = "Nimbo Plugin:: AdMobManager:: ";

  // The single live manager; its object survives scene loads.
  static engine::Ref<AdMobManager> adManager;

  // Development setting, off in the game (the app's --ads-always-ready turns it on): interstitials and
  // rewarded ads are reported available even when none is loaded, so the screens behind a video can be
  // tried without waiting for a fill. Showing an ad that is not loaded then fails in the SDK and pays
  // nothing.
  static inline bool alwaysAvailableForDevelopment = false;

  AdMobManager();
  ~AdMobManager() override;

  // The live manager; when none is registered, the first one found in the loaded scenes. May be nullptr.
  static AdMobManager* sharedManager();

  void Awake() override;
  void Update() override;
  // A reward earned in the last frame before the player quits is still paid (the quit is the last frame).
  void OnApplicationQuit() override;
  void OnDestroy() override;

  void initializeAds(bool consent, std::function<void()> callBack = nullptr);

  void ShowBannerAd(adsdk::AdSize size, adsdk::AdPosition position);
  void HideBannerAd();
  void ShowLargeBannerAd(adsdk::AdSize size, adsdk::AdPosition position);
  void HideLargeBannerAd();

  bool isInterstitialAdAvailable();
  void ShowInterstitialAd();

  bool isRewardedAdAvailable();
  void ShowRewardedAd(std::function<void()> callBack);

  bool isRewardedInterstitialAdAvailable();
  void ShowRewardedInterstitialAd(IRewardedInterstitialHandler* _delegate);

  BannerStatus GetBannerStatus() const;
  BannerStatus GetLargeBannerStatus() const;
  bool consentGiven() const;

  // Settings of the manager's object, set when the scene builds it.
  std::string interID = "ca-app-pub-0000000000000000/interstitial-steeldrop";
  std::string bannerID = "ca-app-pub-0000000000000000/banner-steeldrop";
  std::string BigBannerID = "ca-app-pub-0000000000000000/medium-rectangle-steeldrop";
  std::string rewardedID = "ca-app-pub-0000000000000000/rewarded-steeldrop";
  bool RequiredRewardedInter = false;
  std::string rewardedInterstitialID = "ca-app-pub-0000000000000000/rewarded-interstitial-steeldrop";

  // Reward action of the rewarded ad shown last; it stays set after delivery. Frame loop only.
  std::function<void()> RewardHandle;

  // Set on the SDK thread, cleared by the frame loop.
  std::atomic<bool> isInitialized{false};
  std::atomic<bool> isRewarded{false};
  std::atomic<bool> isRewardedInterClosed{false};
  std::atomic<bool> isRewardedInterReward{false};
  // A rewarded ad was closed without a reward or failed to load: the next one is loaded from the frame loop,
  // at once after a close, after a growing delay after failed loads.
  std::atomic<bool> rewardedReloadDue{false};

 private:
  enum class BannerKind { Banner, LargeBanner };
  struct BannerSlot;

  // What the SDK's handlers hold instead of the manager: `manager` is cleared (under `mutex`) when the
  // manager goes, so a late handler finds it empty.
  struct Link {
    std::mutex mutex;
    AdMobManager* manager = nullptr;
  };

  // Runs `step(manager, retired)` under the lock unless the manager is gone. The other members below are
  // guarded by the lock; functions taking a RetiredAds& are called with it held.
  template <class Step>
  static void Locked(const std::shared_ptr<Link>& link, Step&& step);

  void log(const std::string& msg) const;
  // Handlers that only log their text (and the error's message).
  static std::function<void()> LogHandler(std::shared_ptr<Link> link, std::string text);
  static std::function<void(const adsdk::AdError&)> LogErrorHandler(std::shared_ptr<Link> link,
                                                                    std::string text);
  adsdk::AdRequest Request() const;
  void Shutdown();

  void OnInitSuccess(RetiredAds& retired);

  void RequestInterstitialAd(RetiredAds& retired);
  bool InterstitialAvailable(RetiredAds& retired);

  void LoadRewardedAd(RetiredAds& retired);
  bool RewardedAvailable(RetiredAds& retired);
  bool IsCurrentRewarded(std::uint64_t id) const;
  void GiveReward();
  void ReloadRewardedWhenDue();

  void LoadRewardedInterstitial(RetiredAds& retired);
  void StoreRewardedInterstitial(std::unique_ptr<adsdk::RewardedInterstitialAd> ad, RetiredAds& retired);
  bool IsCurrentRewardedInterstitial(std::uint64_t id) const;
  void DeliverRewardedInterstitialOutcome();

  BannerSlot Slot(BannerKind kind);
  void ShowBanner(BannerKind kind, adsdk::AdSize size, adsdk::AdPosition position);
  void LoadBanner(BannerKind kind, adsdk::AdSize size, adsdk::AdPosition position, RetiredAds& retired);
  void HideBanner(BannerKind kind, RetiredAds& retired);
  void HandleBannerLoaded(BannerKind kind, RetiredAds& retired);

  std::shared_ptr<Link> link_;

  std::unique_ptr<adsdk::InterstitialAd> interstitial;
  std::unique_ptr<adsdk::BannerView> bannerView;
  std::unique_ptr<adsdk::BannerView> largeBannerView;
  std::unique_ptr<adsdk::RewardedAd> rewardedAd;
  std::unique_ptr<adsdk::RewardedInterstitialAd> rewardedInterstitialAd;
  BannerStatus bannerStatus = BannerStatus::Showing;
  BannerStatus largeBannerStatus = BannerStatus::Showing;
  bool consent = false;

  // The rewarded ad's progress, so that a show is paired with exactly its own reward: a load is answered,
  // a show is over once closed (or failed to show), and one show earns at most one reward.
  bool rewarded_loading_ = false;
  bool rewarded_showing_ = false;
  bool reward_earned_this_show_ = false;
  int rewarded_failed_loads_ = 0;  // in a row; the delay before the next try doubles with each
  bool rewarded_inter_showing_ = false;
  // When the due reload is made (realtime), once Update has seen it due; negative: not yet planned.
  double rewarded_reload_at_ = -1;

  // Handler of the rewarded interstitial shown last (frame loop only). When it is a scene object, the
  // Ref tells whether it still exists when its outcome arrives.
  IRewardedInterstitialHandler* _rewardedInterHandler = nullptr;
  engine::Ref<engine::Object> rewarded_inter_handler_object_;
  bool rewarded_inter_handler_is_object_ = false;
};

template <class Step>
void AdMobManager::Locked(const std::shared_ptr<Link>& link, Step&& step) {
  RetiredAds retired;  // destroyed after the lock below is released
  std::lock_guard lock(link->mutex);
  if (link->manager) step(*link->manager, retired);
}
