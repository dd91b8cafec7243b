#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/adsdk/network_settings.h"

namespace adsdk::detail {

// The simulated network's state, shared by SimulatedAdNetwork and every SDK object made for it. Jobs are
// notifications waiting for their time; the worker thread runs them in (due time, posting order).
//
// Lock order: an ad's own lock may be held while calling in here; nothing in here calls into an ad while
// holding the network lock (jobs run with it released).
class NetworkCore {
 public:
  using Job = std::function<void()>;

  explicit NetworkCore(const NetworkSettings& settings);

  // The worker thread's loop: runs due jobs until Stop().
  void Run();
  // Ends Run() and refuses new jobs.
  void Stop();
  // Drops queued jobs, the showing ad and the displayed banners (after the worker has stopped).
  void DropPending();

  void AdvanceTo(double seconds);
  void WaitIdle();
  double Now() const;

  std::uint64_t NewAdId();
  // Records the request, draws whether it fills and queues `answer(filled)` at now + latency.
  void RequestLoad(AdFormat format, const std::string& unit_id, const AdRequest& request,
                   std::function<void(bool filled)> answer);
  void PostAfterLatency(Job job);
  void Post(Job job);

  // Puts `ad` on screen unless another full-screen ad is showing (then returns false). Queues `opening`;
  // unless the answer mode is Ask, also queues `finish(watched)` at once.
  bool BeginShow(ShowingAd ad, Job opening, std::function<void(bool watched)> finish);
  // Answers the showing ad; false when nothing is showing.
  bool Answer(bool watched);
  std::optional<ShowingAd> Showing() const;

  void SetBannerDisplayed(DisplayedBanner banner, Job on_click);
  std::vector<DisplayedBanner> DisplayedBanners() const;
  bool ClickBanner(std::uint64_t ad_id);
  // A destroyed ad leaves the screen: its banner is no longer displayed, its full-screen ad no longer shows.
  void Forget(std::uint64_t ad_id);

  NetworkSettings Settings() const;
  bool SetFillRate(double rate);
  bool SetLatency(double seconds);
  void SetAnswerMode(AnswerMode mode);
  void SetSeed(std::uint32_t seed);

  std::vector<RecordedRequest> Requests() const;
  void ClearRequests();

 private:
  struct OnScreen {
    ShowingAd ad;
    double shown_at = 0;
    std::function<void(bool watched)> finish;
  };
  struct Banner {
    DisplayedBanner banner;
    Job on_click;
  };

  // Queues `job`; true when it is already due, so the worker has to be woken for it.
  bool PostAtLocked(double due, Job job);
  bool HasDueJobLocked() const;

  mutable std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  bool stopped_ = false;
  bool running_job_ = false;
  std::thread::id worker_;
  double now_ = 0;
  std::uint64_t next_seq_ = 0;
  std::uint64_t next_ad_id_ = 0;
  std::map<std::pair<double, std::uint64_t>, Job> jobs_;
  NetworkSettings settings_;
  std::mt19937 rng_;
  std::optional<OnScreen> showing_;
  std::map<std::uint64_t, Banner> banners_;
  std::deque<RecordedRequest> requests_;
};

}  // namespace adsdk::detail
