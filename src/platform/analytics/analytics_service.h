#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/analytics/dependency_status.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"

namespace analytics {

struct AnalyticsSettings {
  DependencyStatus check_status = DependencyStatus::Available;  // what the dependency check reports
  std::chrono::milliseconds check_delay{0};                     // how long the check takes
};

struct LoggedEvent {
  std::chrono::system_clock::time_point time;
  std::string name;
};

// The analytics service, simulated. Its dependency check runs on a background thread and hands its result
// to the frame loop through the main-thread queue. Events are recorded as sent, one JSON object per line
// in `events.jsonl` in the data folder and in memory; with no data folder, in memory only. It does not
// gate events on readiness: whoever calls it decides what to send.
//
// The queue and the log must outlive the service. All calls are safe from any thread.
class AnalyticsService {
 public:
  static constexpr std::string_view kEventsFileName = "events.jsonl";

  AnalyticsService(engine::MainThreadQueue& main_thread, engine::Log& log,
                   std::filesystem::path data_folder = {}, AnalyticsSettings settings = {});
  // Checks still waiting are abandoned: their continuations are never posted.
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  void SetCheckStatus(DependencyStatus status);
  void SetCheckDelay(std::chrono::milliseconds delay);

  // Runs the check in the background; `continuation(status)` runs on the frame loop when it next drains
  // the main-thread queue after the check has finished.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
  // Blocks until every check started has posted its continuation (headless runs call it each frame).
  void WaitIdle();

  // Records one event named `name`, without parameters.
  void LogEvent(std::string_view name);
  // Every event recorded, oldest first.
  std::vector<LoggedEvent> Events() const;
  std::size_t EventCount() const;

  // Where events are appended; empty when the service keeps them in memory only.
  const std::filesystem::path& events_file() const { return events_file_; }

 private:
  void RunCheck(std::stop_token stop, std::function<void(DependencyStatus)> continuation);
  void AppendLocked(const std::string& line);

  engine::MainThreadQueue& main_thread_;
  engine::Log& log_;
  const std::filesystem::path events_file_;

  mutable std::mutex mutex_;
  std::condition_variable_any changed_;
  AnalyticsSettings settings_;
  std::size_t checks_running_ = 0;
  std::vector<LoggedEvent> events_;
  std::ofstream file_;
  bool file_failed_ = false;
  std::vector<std::jthread> checks_;  // last member: joined first, while the state above still exists
};

}  // namespace analytics
