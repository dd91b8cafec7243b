// The rewarded interstitial: loaded at initialisation when the object asks for it, and again after each
// dismissal; its handler is told the outcome from the next Update.
#include <optional>
#include <string>

#include "ads/ad_mob_manager.h"
#include "ads/i_rewarded_interstitial_handler.h"
#include "platform/adsdk/rewarded_interstitial_ad.h"

// Asks for an ad without touching the stored one; StoreRewardedInterstitial makes the swap when
// the answer comes, so the retired list is not needed here. Callers hold the lock, and the
// answer's callback takes it afresh.
void AdMobManager::LoadRewardedInterstitial(RetiredAds&) {
  if (!isInitialized) {
    log("LoadRewardedInterstitialAvailable! AdMob is Not Initialized yet.");
    return;
  }
  adsdk::SimulatedAdNetwork* network = adsdk::CurrentNetwork();
  if (!network) return;
  adsdk::RewardedInterstitialAd::Load(
      *network, rewardedInterstitialID, adsdk::AdRequest{},
      [link = link_](std::unique_ptr<adsdk::RewardedInterstitialAd> ad, std::optional<adsdk::AdError> error) {
        // When the manager is gone the ad is simply destroyed with this call.
        Locked(link, [&](AdMobManager& manager, RetiredAds& retired) {
          // A failure plans no retry: with no ad stored, the next
          // isRewardedInterstitialAdAvailable asks again.
          if (error) {
            manager.log("RewardedInterstitial load Failed: " + error->GetMessage());
            return;
          }
          manager.log("RewardedInterstitial loaded");
          manager.StoreRewardedInterstitial(std::move(ad), retired);
        });
      });
}

void AdMobManager::StoreRewardedInterstitial(std::unique_ptr<adsdk::RewardedInterstitialAd> ad,
                                             RetiredAds& retired) {
  // The ad on screen stays until it is dismissed; destroying it would cut the show and lose its outcome.
  if (rewardedInterstitialAd && rewarded_inter_showing_) {
    retired.Add(std::move(ad));
    return;
  }
  // Two loads can be under way at once, as both the dismissal and the delivery of its outcome
  // start one; the later answer then replaces the earlier ad.
  retired.Add(std::move(rewardedInterstitialAd));
  rewardedInterstitialAd = std::move(ad);
  const std::uint64_t id = rewardedInterstitialAd->id();
  rewardedInterstitialAd->SetHandlers({
      .failed_to_present =
          [link = link_, id](const adsdk::AdError&) {
            Locked(link, [&](AdMobManager& manager, RetiredAds& retired_here) {
              if (manager.IsCurrentRewardedInterstitial(id)) {
                retired_here.Add(std::move(manager.rewardedInterstitialAd));
                manager.rewarded_inter_showing_ = false;
              }
              manager.log("Rewarded interstitial ad has failed to present.");
            });
          },
      .presented = LogHandler(link_, "Rewarded interstitial ad has presented."),
      .dismissed =
          [link = link_, id] {
            Locked(link, [&](AdMobManager& manager, RetiredAds& retired_here) {
              manager.log("Rewarded interstitial ad has dismissed presentation.");
              if (!manager.IsCurrentRewardedInterstitial(id)) return;
              // Emptying the member ends the show: later notices with this id fail the check, and
              // a new ad can be stored.
              retired_here.Add(std::move(manager.rewardedInterstitialAd));
              manager.rewarded_inter_showing_ = false;
              manager.LoadRewardedInterstitial(retired_here);
              // Update sees this flag without taking the lock and tells the game's handler from
              // the frame loop, not from this thread.
              manager.isRewardedInterClosed = true;
            });
          },
      .paid_event =
          [link = link_](const adsdk::AdValue&) {
            Locked(link, [&](AdMobManager& manager, RetiredAds&) {
              manager.log("Rewarded interstitial ad has received a paid event.");
            });
          },
  });
}

bool AdMobManager::IsCurrentRewardedInterstitial(std::uint64_t id) const {
  return rewardedInterstitialAd && rewardedInterstitialAd->id() == id;
}

bool AdMobManager::isRewardedInterstitialAdAvailable() {
  bool available = false;
  Locked(link_, [&](AdMobManager&, RetiredAds& retired) {
    if (!isInitialized) {
      log("isRewardedInterstitialAvailable! AdMob is Not Initialized yet.");
      return;
    }
    // The ad on screen is still stored, so without this test it would be reported as available.
    if (rewarded_inter_showing_) return;
    // An ad is stored only once its load has succeeded, so its presence is the whole answer.
    available = rewardedInterstitialAd != nullptr;
    if (!available) LoadRewardedInterstitial(retired);
  });
  return available;
}

void AdMobManager::ShowRewardedInterstitialAd(IRewardedInterstitialHandler* _delegate) {
  Locked(link_, [&](AdMobManager&, RetiredAds&) {
    if (!isInitialized) {
      log("ShowRewardedInterstitialAvailable! AdMob is Not Initialized yet.");
      return;
    }
    // Nothing stored, one on screen, or the last outcome not yet told: nothing to show.
    if (!rewardedInterstitialAd || rewarded_inter_showing_ || isRewardedInterClosed) return;
    log("Showing RewardedInterstitialAd");
    isRewardedInterClosed = false;
    // A reward whose handler was null or gone leaves this set at delivery; cleared here, it cannot
    // count for the new show.
    isRewardedInterReward = false;
    _rewardedInterHandler = _delegate;
    // Null for a null delegate or one that is not an engine object. In the latter case nothing
    // tracks its lifetime, so it must exist until its outcome is delivered.
    auto* object = dynamic_cast<engine::Object*>(_delegate);
    rewarded_inter_handler_is_object_ = object != nullptr;
    rewarded_inter_handler_object_ = object;
    rewarded_inter_showing_ = true;
    const std::uint64_t id = rewardedInterstitialAd->id();
    rewardedInterstitialAd->Show([link = link_, id](const adsdk::Reward&) {
      Locked(link, [&](AdMobManager& manager, RetiredAds&) {
        // Counts only before the dismissal, which empties the member. A reward followed by
        // dismissal ends in onRewardGranted; dismissal alone, or a reward notice after it, ends in
        // onRewardAdDismissedBeforeGrant.
        if (manager.IsCurrentRewardedInterstitial(id)) manager.isRewardedInterReward = true;
      });
    });
  });
}

void AdMobManager::DeliverRewardedInterstitialOutcome() {
  if (!isRewardedInterClosed.exchange(false)) return;
  log("Giving Reward For Rewarded Interstitial");
  IRewardedInterstitialHandler* handler = _rewardedInterHandler;
  // Worked out before the reset below, after which a destroyed handler could no longer be told
  // from one that never was a scene object.
  const bool handler_gone = rewarded_inter_handler_is_object_ && !rewarded_inter_handler_object_;
  // Cleared before the call, so a handler that shows another one keeps its new registration.
  _rewardedInterHandler = nullptr;
  rewarded_inter_handler_object_.reset();
  rewarded_inter_handler_is_object_ = false;
  // The lock is not held here, so the handler may call back into the manager, for instance to show
  // another ad.
  if (handler && !handler_gone) {
    if (isRewardedInterReward.exchange(false)) {
      handler->onRewardGranted();
    } else {
      handler->onRewardAdDismissedBeforeGrant();
    }
  }
  Locked(link_,
         [](AdMobManager& manager, RetiredAds& retired) { manager.LoadRewardedInterstitial(retired); });
}
