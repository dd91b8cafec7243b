/*
 * Keeps a simulated clock, a queue of jobs ordered by due time and the ads on screen, guarded by
 * one mutex. Callers change that state and queue jobs, AdvanceTo moves the clock, and the worker
 * in Run executes whatever has become due. Jobs run with the mutex released, so they may call back
 * in here. Stop comes before DropPending: it makes Run leave and new jobs be refused, so the
 * emptied queue stays empty.
 */
#include "platform/adsdk/network_core.h"

#include <cmath>

namespace adsdk::detail {

namespace {

// Requests kept for inspection; older ones are dropped so a long run does not grow without bound.
constexpr std::size_t kMaxRecordedRequests = 1024;

// A uniform draw in [0, 1) from the top 24 bits, the same on every standard library.
double Draw(std::mt19937& rng) {
  // The shift leaves at most 16777215, so the result stays below 1: a raw 2147483648 becomes
  // 8388608 and then 0.5.
  return static_cast<double>(rng() >> 8) * (1.0 / 16777216.0);
}

}  // namespace

NetworkCore::NetworkCore(const NetworkSettings& settings) : settings_(settings), rng_(settings.seed) {
  // The settings were copied unchecked above, so a value the setter rejects is still in place and
  // has to be overwritten with the default.
  if (!SetFillRate(settings.fill_rate)) settings_.fill_rate = 1.0;
  if (!SetLatency(settings.latency)) settings_.latency = 0.0;
}

void NetworkCore::Run() {
  std::unique_lock lock(mutex_);
  // WaitIdle compares its caller with this id.
  worker_ = std::this_thread::get_id();
  while (true) {
    work_.wait(lock, [&] { return stopped_ || HasDueJobLocked(); });
    if (stopped_) break;
    // The first key has the earliest due time, ties going to the job posted first. Extracting the
    // node takes the job off the queue without copying it, so it can run unlocked.
    auto node = jobs_.extract(jobs_.begin());
    // Set before unlocking, so that WaitIdle does not take an empty queue for idle while the
    // extracted job is still running.
    running_job_ = true;
    lock.unlock();
    node.mapped()();
    node = {};  // the job's captures are released outside the lock
    lock.lock();
    running_job_ = false;
    idle_.notify_all();
  }
  idle_.notify_all();
}

void NetworkCore::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  work_.notify_all();
  idle_.notify_all();
}

void NetworkCore::DropPending() {
  // These locals outlive the lock, so captured objects are destroyed with the mutex free. An ad
  // owned by a capture would call Forget from its destructor and lock the mutex a second time.
  std::map<std::pair<double, std::uint64_t>, Job> jobs;
  std::optional<OnScreen> showing;
  std::map<std::uint64_t, Banner> banners;
  {
    std::lock_guard lock(mutex_);
    jobs.swap(jobs_);
    showing.swap(showing_);
    banners.swap(banners_);
  }
}

void NetworkCore::AdvanceTo(double seconds) {
  bool due = false;
  {
    std::lock_guard lock(mutex_);
    if (!(seconds > now_)) return;  // time never runs backwards (NaN is ignored too)
    now_ = seconds;
    due = HasDueJobLocked();
  }
  // The worker is woken only when the new time makes a job due: a frame with nothing to deliver costs no
  // thread switch.
  if (due) work_.notify_one();
}

void NetworkCore::WaitIdle() {
  std::unique_lock lock(mutex_);
  // From inside a handler the worker would wait for itself.
  if (std::this_thread::get_id() == worker_) return;
  // Jobs due later do not count: at time 2, a job due at 2.5 does not hold up the caller.
  idle_.wait(lock, [&] { return stopped_ || (!running_job_ && !HasDueJobLocked()); });
}

double NetworkCore::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::uint64_t NetworkCore::NewAdId() {
  std::lock_guard lock(mutex_);
  return ++next_ad_id_;
}

void NetworkCore::RequestLoad(AdFormat format, const std::string& unit_id, const AdRequest& request,
                              std::function<void(bool filled)> answer) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    if (requests_.size() == kMaxRecordedRequests) requests_.pop_front();
    requests_.push_back({format, unit_id, request, now_});
    // Drawn when the request is made, so for a given seed the outcomes follow the order of
    // requests, whatever the latency. Rate 1 fills every request, since a draw is below 1, and
    // rate 0 fills none.
    const bool filled = Draw(rng_) < settings_.fill_rate;
    // At time 10 with latency 0.5 the answer is due at 10.5 and waits for AdvanceTo; with latency
    // 0 it is due at once.
    wake = PostAtLocked(now_ + settings_.latency, [answer = std::move(answer), filled] { answer(filled); });
  }
  if (wake) work_.notify_one();
}

void NetworkCore::PostAfterLatency(Job job) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    wake = PostAtLocked(now_ + settings_.latency, std::move(job));
  }
  if (wake) work_.notify_one();
}

// The job is due immediately but still runs on the worker, not inside this call, so a caller may
// hold its ad's lock.
void NetworkCore::Post(Job job) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    wake = PostAtLocked(now_, std::move(job));
  }
  if (wake) work_.notify_one();
}

bool NetworkCore::BeginShow(ShowingAd ad, Job opening, std::function<void(bool watched)> finish) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    if (showing_) return false;
    // Both jobs can share one due time, so queuing `opening` first is what puts it ahead of
    // `finish`.
    wake = PostAtLocked(now_, std::move(opening));
    // Only Ask fills showing_, which then blocks other shows until Answer or Forget clears it. The
    // other modes leave it empty.
    if (settings_.answer == AnswerMode::Ask) {
      showing_ = OnScreen{std::move(ad), now_, std::move(finish)};
    } else {
      const bool watched = settings_.answer == AnswerMode::Watch;
      // The result can be ignored: this job is due at the same time as `opening`, whose wake
      // covers both.
      PostAtLocked(now_, [finish = std::move(finish), watched] { finish(watched); });
    }
  }
  if (wake) work_.notify_one();
  return true;
}

bool NetworkCore::Answer(bool watched) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    if (!showing_) return false;
    wake = PostAtLocked(now_, [finish = std::move(showing_->finish), watched] { finish(watched); });
    showing_.reset();
  }
  if (wake) work_.notify_one();
  return true;
}

std::optional<ShowingAd> NetworkCore::Showing() const {
  std::lock_guard lock(mutex_);
  if (!showing_) return std::nullopt;
  ShowingAd ad = showing_->ad;
  // Worked out on the copy: an ad shown at 3 and asked about at 8 reports 5 seconds.
  ad.seconds_shown = now_ - showing_->shown_at;
  return ad;
}

void NetworkCore::SetBannerDisplayed(DisplayedBanner banner, Job on_click) {
  std::lock_guard lock(mutex_);
  // Read before `banner` is moved from. A reload uses the same id and so replaces the earlier
  // entry instead of adding one.
  const std::uint64_t id = banner.ad_id;
  banners_[id] = Banner{std::move(banner), std::move(on_click)};
}

std::vector<DisplayedBanner> NetworkCore::DisplayedBanners() const {
  std::lock_guard lock(mutex_);
  std::vector<DisplayedBanner> out;
  out.reserve(banners_.size());
  for (const auto& [id, entry] : banners_) out.push_back(entry.banner);
  return out;
}

bool NetworkCore::ClickBanner(std::uint64_t ad_id) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(ad_id);
    if (it == banners_.end()) return false;
    // The callback is copied, not moved, because the banner stays displayed and can be clicked
    // again.
    wake = PostAtLocked(now_, it->second.on_click);
  }
  if (wake) work_.notify_one();
  return true;
}

void NetworkCore::Forget(std::uint64_t ad_id) {
  // Declared outside the lock for the same reason as in DropPending. A full-screen ad waiting for
  // its answer loses its `finish` unrun, while jobs already queued stay queued.
  std::optional<OnScreen> showing;
  std::optional<Banner> banner;
  {
    std::lock_guard lock(mutex_);
    if (showing_ && showing_->ad.ad_id == ad_id) showing.swap(showing_);
    if (auto node = banners_.extract(ad_id)) banner = std::move(node.mapped());
  }
}

NetworkSettings NetworkCore::Settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

bool NetworkCore::SetFillRate(double rate) {
  // Phrased as a negated range so that NaN, which fails every comparison, is rejected too.
  if (!(rate >= 0.0 && rate <= 1.0)) return false;
  std::lock_guard lock(mutex_);
  settings_.fill_rate = rate;
  return true;
}

bool NetworkCore::SetLatency(double seconds) {
  if (!(seconds >= 0.0) || !std::isfinite(seconds)) return false;
  std::lock_guard lock(mutex_);
  // Affects later requests only; queued jobs keep the due time they were given.
  settings_.latency = seconds;
  return true;
}

void NetworkCore::SetAnswerMode(AnswerMode mode) {
  std::lock_guard lock(mutex_);
  settings_.answer = mode;
}

void NetworkCore::SetSeed(std::uint32_t seed) {
  std::lock_guard lock(mutex_);
  settings_.seed = seed;
  // Restarts the sequence of draws, so the same requests made after the same seed fill alike.
  rng_.seed(seed);
}

std::vector<RecordedRequest> NetworkCore::Requests() const {
  std::lock_guard lock(mutex_);
  return {requests_.begin(), requests_.end()};
}

void NetworkCore::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

bool NetworkCore::PostAtLocked(double due, Job job) {
  if (stopped_) return false;
  // The sequence number keeps keys unique; without it, emplace would discard a second job with the
  // same due time.
  jobs_.emplace(std::pair{due, next_seq_++}, std::move(job));
  // A job due later needs no wake now: AdvanceTo wakes the worker once the time reaches it.
  return due <= now_;
}

bool NetworkCore::HasDueJobLocked() const {
  // The map is sorted by due time, so if the first job is not due, none is.
  return !jobs_.empty() && jobs_.begin()->first.first <= now_;
}

}  // namespace adsdk::detail
