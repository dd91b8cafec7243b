/*
 * Lets one test body drive ads of several formats through a single set of calls and compare what
 * their handlers reported as plain strings. A TestAd builds the SDK object for its format and
 * installs handlers that append to a Transcript owned by the test, which several ads may share.
 * The usual order is Load or Show, then StepTo to move the network clock and wait for the worker,
 * then a look at the transcript. The handlers capture the TestAd's address and write through its
 * transcript reference, so both must still exist whenever a handler can run.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/adsdk/banner_view.h"
#include "platform/adsdk/interstitial_ad.h"
#include "platform/adsdk/rewarded_ad.h"
#include "platform/adsdk/rewarded_interstitial_ad.h"
#include "platform/adsdk/simulated_ad_network.h"

namespace adsdk::testing {

// What handlers saw, in order, with the thread each ran on. Written by the worker, read by the test after
// WaitIdle().
class Transcript {
 public:
  // Both vectors grow under one lock, so threads_[i] is the thread that reported events_[i].
  void Add(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    threads_.push_back(std::this_thread::get_id());
  }
  // Returns a copy, so the caller can walk it while the worker keeps adding. Events() and
  // Threads() lock separately and match up only if nothing is added between the two calls.
  std::vector<std::string> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  std::vector<std::thread::id> Threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
    threads_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<std::thread::id> threads_;
};

// One ad of any format behind the same calls, its notifications written to a transcript as "loaded",
// "failed_to_load: MESSAGE", "opening", "failed_to_show: MESSAGE", "reward", "paid", "closed" (the
// rewarded interstitial's presented / dismissed / failed to present map to opening / closed /
// failed_to_show).
class TestAd {
 public:
  // With `name_events`, each event starts with the unit id and a space.
  TestAd(SimulatedAdNetwork& network, AdFormat format, std::string unit_id, Transcript& transcript,
         bool name_events = false)
      : network_(network),
        format_(format),
        unit_id_(std::move(unit_id)),
        prefix_(name_events ? unit_id_ + " " : ""),
        transcript_(transcript) {
    // Only the pointer that belongs to the format is set; the others stay null.
    switch (format_) {
      case AdFormat::Banner:
        banner_ = std::make_unique<BannerView>(network_, unit_id_, AdSize::MediumRectangle(),
                                               AdPosition::BottomLeft);
        // The handlers are given by position, so their order has to follow the fields of each
        // format's handler struct.
        banner_->SetHandlers({Note("loaded"), NoteError("failed_to_load"), Note("opening"), Note("closed")});
        break;
      case AdFormat::Interstitial:
        interstitial_ = std::make_unique<InterstitialAd>(network_, unit_id_);
        interstitial_->SetHandlers({Note("loaded"), NoteError("failed_to_load"), Note("opening"),
                                    NoteError("failed_to_show"), Note("closed")});
        break;
      case AdFormat::Rewarded:
        rewarded_ = std::make_unique<RewardedAd>(network_, unit_id_);
        rewarded_->SetHandlers({Note("loaded"), NoteError("failed_to_load"), Note("opening"),
                                NoteError("failed_to_show"), [this](const Reward&) { Add("reward"); },
                                Note("closed")});
        break;
      // Nothing to build yet: this format's ad object is handed over by the callback in Load().
      case AdFormat::RewardedInterstitial:
        break;
    }
  }

  void Load(const AdRequest& request = {}) {
    switch (format_) {
      case AdFormat::Banner:
        return banner_->LoadAd(request);
      case AdFormat::Interstitial:
        return interstitial_->Load(request);
      case AdFormat::Rewarded:
        return rewarded_->Load(request);
      case AdFormat::RewardedInterstitial:
        return RewardedInterstitialAd::Load(
            network_, unit_id_, request,
            [this](std::unique_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error) {
              // A failed load returns before touching the stored ad, so one from an earlier load
              // is kept.
              if (error) return Add("failed_to_load: " + error->GetMessage());
              ad->SetHandlers({NoteError("failed_to_show"), Note("opening"), Note("closed"),
                               [this](const AdValue&) { Add("paid"); }});
              // Replaces any earlier ad, and does so before "loaded" is noted, so a test that has
              // seen the event finds the ad in place.
              rewarded_interstitial_ = std::move(ad);
              Add("loaded");
            });
    }
  }

  // A banner has no Show step here and reports false, so a loop that shows whatever is loaded
  // passes over it.
  bool IsLoaded() const {
    switch (format_) {
      case AdFormat::Banner:
        return false;
      case AdFormat::Interstitial:
        return interstitial_->IsLoaded();
      case AdFormat::Rewarded:
        return rewarded_->IsLoaded();
      case AdFormat::RewardedInterstitial:
        return rewarded_interstitial_ && rewarded_interstitial_->IsLoaded();
    }
    return false;
  }

  // A rewarded interstitial needs a successful load first, since its pointer is null until then.
  // The interstitial and rewarded objects exist from construction and can be asked at any time
  // before Destroy().
  void Show() {
    switch (format_) {
      case AdFormat::Banner:
        return;
      case AdFormat::Interstitial:
        return interstitial_->Show();
      case AdFormat::Rewarded:
        return rewarded_->Show();
      case AdFormat::RewardedInterstitial:
        return rewarded_interstitial_->Show([this](const Reward&) { Add("reward"); });
    }
  }

  void Destroy() {
    banner_.reset();
    interstitial_.reset();
    rewarded_.reset();
    rewarded_interstitial_.reset();
  }

  AdFormat format() const { return format_; }
  BannerView* banner() const { return banner_.get(); }

 private:
  void Add(const std::string& event) { transcript_.Add(prefix_ + event); }
  // Keeps the bare pointer, so `event` must outlive the handler; the callers pass string literals.
  std::function<void()> Note(const char* event) {
    return [this, event] { Add(event); };
  }
  std::function<void(const AdError&)> NoteError(const char* event) {
    // With "failed_to_load" and the message "No fill" this records "failed_to_load: No fill".
    return [this, event](const AdError& error) { Add(std::string(event) + ": " + error.GetMessage()); };
  }

  SimulatedAdNetwork& network_;
  AdFormat format_;
  std::string unit_id_;
  // Declared after unit_id_ because its initializer reads that member, and members are initialized
  // in declaration order.
  std::string prefix_;
  Transcript& transcript_;
  std::unique_ptr<BannerView> banner_;
  std::unique_ptr<InterstitialAd> interstitial_;
  std::unique_ptr<RewardedAd> rewarded_;
  std::unique_ptr<RewardedInterstitialAd> rewarded_interstitial_;
};

inline constexpr AdFormat kAllFormats[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                                           AdFormat::RewardedInterstitial};
inline constexpr AdFormat kFullScreenFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded,
                                                  AdFormat::RewardedInterstitial};

// Runs the network the way the headless frame loop does: advance, then wait for what is due.
inline void StepTo(SimulatedAdNetwork& network, double seconds) {
  network.AdvanceTo(seconds);
  network.WaitIdle();
}

}  // namespace adsdk::testing
