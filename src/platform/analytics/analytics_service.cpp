/*
 * Runs each dependency check on its own thread, which waits out the delay and then posts the
 * continuation to the main-thread queue, and records events in memory and, given a data folder, in
 * a file. One mutex guards the settings, the count of running checks, the events and the file.
 * RunCheck's delay and WaitIdle share one condition variable.
 */
#include "platform/analytics/analytics_service.h"

#include <system_error>

#include "platform/analytics/event_line.h"

namespace analytics {

// An empty folder keeps the path empty; joined, it would name events.jsonl in the working
// directory.
AnalyticsService::AnalyticsService(engine::MainThreadQueue& main_thread, engine::Log& log,
                                   std::filesystem::path data_folder, AnalyticsSettings settings)
    : main_thread_(main_thread),
      log_(log),
      events_file_(data_folder.empty() ? std::filesystem::path{} : data_folder / kEventsFileName),
      settings_(settings) {}

AnalyticsService::~AnalyticsService() {
  // Wake checks that are still waiting out their delay; the jthreads then join.
  for (auto& check : checks_) check.request_stop();
  changed_.notify_all();
}

void AnalyticsService::SetCheckStatus(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  settings_.check_status = status;
}

void AnalyticsService::SetCheckDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  settings_.check_delay = delay;
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  std::lock_guard lock(mutex_);
  // Counted before the thread starts, so a WaitIdle right after this call already waits for it.
  ++checks_running_;
  checks_.emplace_back(
      [this](std::stop_token stop, std::function<void(DependencyStatus)> then) {
        RunCheck(std::move(stop), std::move(then));
      },
      std::move(continuation));
}

void AnalyticsService::RunCheck(std::stop_token stop, std::function<void(DependencyStatus)> continuation) {
  std::unique_lock lock(mutex_);
  const auto deadline = std::chrono::steady_clock::now() + settings_.check_delay;
  // The predicate stays false, so a notify from another check cannot shorten the delay; only the
  // deadline or a stop request ends it.
  changed_.wait_until(lock, stop, deadline, [] { return false; });
  if (!stop.stop_requested()) {
    // Read after the delay, so a status set during the wait is the one reported.
    const DependencyStatus status = settings_.check_status;
    main_thread_.Post([continuation = std::move(continuation), status] {
      if (continuation) continuation(status);
    });
  }
  // Lowered only after the post, so WaitIdle cannot return before the continuation is queued.
  --checks_running_;
  changed_.notify_all();
}

void AnalyticsService::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return checks_running_ == 0; });
}

void AnalyticsService::LogEvent(std::string_view name) {
  std::lock_guard lock(mutex_);
  const auto now = std::chrono::system_clock::now();
  events_.push_back({now, std::string(name)});
  if (!events_file_.empty() && !file_failed_) AppendLocked(EventLine(now, name));
}

std::vector<LoggedEvent> AnalyticsService::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::size_t AnalyticsService::EventCount() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

void AnalyticsService::AppendLocked(const std::string& line) {
  if (!file_.is_open()) {
    std::error_code ignored;
    std::filesystem::create_directories(events_file_.parent_path(), ignored);
    file_.open(events_file_, std::ios::out | std::ios::app | std::ios::binary);
  }
  if (file_.is_open()) {
    file_ << line << '\n';
    file_.flush();  // each event is on disk once LogEvent returns
  }
  // Catches a failed open or write. The flag is never reset, so this is logged once and later
  // events skip the file.
  if (!file_.is_open() || !file_) {
    file_failed_ = true;
    file_.close();
    log_.Write("Analytics: cannot write " + events_file_.string() + "; events are kept in memory only");
  }
}

}  // namespace analytics
