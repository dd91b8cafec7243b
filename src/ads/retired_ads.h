#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// SDK ads taken out of the ad manager while its lock is held, unsubscribed and destroyed once the lock is
// released. Destroying an ad waits for a notification handler of that ad that is running on the SDK thread,
// and that handler may itself be waiting for the manager's lock; so ads are never destroyed under it.
// Declare it before the lock so it is destroyed after the lock is released.
class RetiredAds {
 public:
  RetiredAds() = default;
  RetiredAds(const RetiredAds&) = delete;
  RetiredAds& operator=(const RetiredAds&) = delete;
  ~RetiredAds() {
    for (auto& retire : retire_) retire();
  }

  template <class Ad>
  void Add(std::unique_ptr<Ad> ad) {
    if (!ad) return;
    retire_.push_back([ad = std::shared_ptr<Ad>(std::move(ad))] {
      ad->ClearHandlers();
      ad->Destroy();
    });
  }

 private:
  std::vector<std::function<void()>> retire_;
};
