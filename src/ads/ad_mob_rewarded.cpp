// The rewarded ad: one loaded at a time; a reward earned during a show is paid from the next Update, once,
// to the action stored with that show, and a new ad starts loading then.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "ads/ad_mob_manager.h"
#include "platform/engine/engine.h"
#include "platform/adsdk/rewarded_ad.h"

void AdMobManager::LoadRewardedAd(RetiredAds& retired) {
  if (!isInitialized) {
    log("RewardedLoad! AdMob is Not Initialized yet.");
    return;
  }
  adsdk::SimulatedAdNetwork* network = adsdk::CurrentNetwork();
  if (!network) return;
  retired.Add(std::move(rewardedAd));
  rewardedAd = std::make_unique<adsdk::RewardedAd>(*network, rewardedID);
  rewarded_loading_ = true;
  rewarded_showing_ = false;
  reward_earned_this_show_ = false;
  const std::uint64_t id = rewardedAd->id();
  // Notices of a replaced ad are logged and change nothing.
  auto on_current = [link = link_, id](std::string text, auto change) {
    Locked(link, [&](AdMobManager& manager, RetiredAds&) {
      manager.log(text);
      if (manager.IsCurrentRewarded(id)) change(manager);
    });
  };
  rewardedAd->SetHandlers({
      .loaded =
          [on_current] {
            on_current("HandleRewardedAdLoaded event received", [](AdMobManager& m) {
              m.rewarded_loading_ = false;
              m.rewarded_failed_loads_ = 0;
            });
          },
      .failed_to_load =
          [on_current](const adsdk::AdError& error) {
            on_current("HandleRewardedAdFailedToLoad event received with message: " + error.GetMessage(),
                       [](AdMobManager& m) {
                         m.rewarded_loading_ = false;
                         ++m.rewarded_failed_loads_;
                         m.rewardedReloadDue = true;
                       });
          },
      .opening = LogHandler(link_, "HandleRewardedAdOpening event received"),
      .failed_to_show =
          [on_current](const adsdk::AdError& error) {
            on_current("HandleRewardedAdFailedToShow event received with message: " + error.GetMessage(),
                       [](AdMobManager& m) { m.rewarded_showing_ = false; });
          },
      .earned_reward =
          [on_current](const adsdk::Reward&) {
            on_current("HandleRewardedAdRewarded event received", [](AdMobManager& m) {
              // One reward per show, however often the SDK repeats the notice.
              if (!m.rewarded_showing_ || m.reward_earned_this_show_) return;
              m.reward_earned_this_show_ = true;
              m.isRewarded = true;
            });
          },
      .closed =
          [on_current] {
            on_current("HandleRewardedAdClosed event received", [](AdMobManager& m) {
              m.rewarded_showing_ = false;
              // Closed early: the next press must find a video, so the next one loads now (a paid reward
              // starts its own load when it is handed out).
              if (!m.reward_earned_this_show_) m.rewardedReloadDue = true;
            });
          },
  });
  rewardedAd->Load(Request());
}

bool AdMobManager::IsCurrentRewarded(std::uint64_t id) const {
  return rewardedAd && rewardedAd->id() == id;
}

bool AdMobManager::RewardedAvailable(RetiredAds& retired) {
  if (!isInitialized) {
    log("RewaredAvailable! AdMob is Not Initialized yet.");
    return false;
  }
  if (alwaysAvailableForDevelopment) return true;
  if (rewardedAd && rewardedAd->IsLoaded()) return true;
  // Otherwise a new ad would load only after a paid reward, so after a failed load or a video closed early
  // the game would never get one again: start a load when nothing is loading, showing or waiting for payment.
  if (!rewarded_loading_ && !rewarded_showing_ && !isRewarded) LoadRewardedAd(retired);
  return false;
}

bool AdMobManager::isRewardedAdAvailable() {
  bool available = false;
  Locked(link_, [&](AdMobManager&, RetiredAds& retired) { available = RewardedAvailable(retired); });
  return available;
}

void AdMobManager::ShowRewardedAd(std::function<void()> callBack) {
  Locked(link_, [&](AdMobManager&, RetiredAds& retired) {
    if (!isInitialized) {
      log("RewardedShow! AdMob is Not Initialized yet.");
      return;
    }
    // The last show must be over and its reward paid first, so that each reward reaches its own action.
    if (rewarded_showing_ || isRewarded) {
      log("RewardedShow! The last rewarded ad has not finished yet.");
      return;
    }
    const bool available = rewardedAd && (alwaysAvailableForDevelopment || rewardedAd->IsLoaded());
    if (!available) {
      LoadRewardedAd(retired);
      return;
    }
    RewardHandle = std::move(callBack);
    rewarded_showing_ = true;
    reward_earned_this_show_ = false;
    try {
      rewardedAd->Show();
    } catch (const std::exception& e) {
      rewarded_showing_ = false;
      log(std::string("RewardedVideoShow! ") + e.what());
    }
  });
}

void AdMobManager::ReloadRewardedWhenDue() {
  // After failed loads the network is tried again after 1, 2, 4 ... seconds, at most a minute apart.
  constexpr double kFirstRetrySeconds = 1.0;
  constexpr double kLongestRetrySeconds = 60.0;
  const double now = engine().time().realtimeSinceStartup;
  if (rewarded_reload_at_ < 0) {
    int failures = 0;
    Locked(link_, [&](AdMobManager& manager, RetiredAds&) { failures = manager.rewarded_failed_loads_; });
    const double delay =
        failures == 0 ? 0.0
                      : std::min(kLongestRetrySeconds, kFirstRetrySeconds * std::pow(2.0, failures - 1));
    rewarded_reload_at_ = now + delay;
  }
  if (now < rewarded_reload_at_) return;
  rewarded_reload_at_ = -1;
  rewardedReloadDue = false;
  Locked(link_, [](AdMobManager& manager, RetiredAds& retired) {
    if (!manager.rewarded_loading_ && !manager.rewarded_showing_ && !manager.isRewarded)
      manager.LoadRewardedAd(retired);
  });
}

void AdMobManager::GiveReward() {
  if (!isRewarded.exchange(false)) return;
  log("Giving Reward");
  // Called through a copy: the action may show another rewarded ad, which replaces RewardHandle.
  if (std::function<void()> action = RewardHandle) action();
  Locked(link_, [](AdMobManager& manager, RetiredAds& retired) { manager.LoadRewardedAd(retired); });
}
