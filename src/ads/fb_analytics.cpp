/*
 * Keeps one analytics object alive across scenes and holds events back until an asynchronous
 * dependency check succeeds. Awake claims Instance and starts the check, the check's callback sets
 * ready_, and LogEvent forwards to the shared service only from then on. SetService therefore has
 * to run before Awake.
 */
#include "ads/fb_analytics.h"

#include "platform/engine/engine.h"

engine::Ref<FbAnalytics> FbAnalytics::Instance;
analytics::AnalyticsService* FbAnalytics::service_ = nullptr;

namespace {
void LogUnresolved(engine::Log& log, analytics::DependencyStatus status) {
  log.Write("Could not resolve all analytics dependencies: " + std::string(analytics::ToString(status)));
}
}  // namespace

void FbAnalytics::SetService(analytics::AnalyticsService* service) {
  service_ = service;
}

void FbAnalytics::Awake() {
  // A later copy leaves here before it reaches the service, so it starts no second check.
  if (Instance && Instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  Instance = this;
  engine().DontDestroyOnLoad(gameObject());
  // dependencyStatus still has its initial UnavailableOther here, and ready_ stays false because
  // nothing in this class repeats the check.
  if (!service_) {
    LogUnresolved(engine().log(), dependencyStatus);
    return;
  }
  // The continuation runs on the frame loop; the Ref tells whether this object still exists then.
  service_->CheckAndFixDependenciesAsync(
      [self = engine::Ref<FbAnalytics>(this)](analytics::DependencyStatus status) {
        if (!self) return;
        self->dependencyStatus = status;
        if (status == analytics::DependencyStatus::Available) {
          self->ready_ = true;
        } else {
          LogUnresolved(self->engine().log(), status);
        }
      });
}

void FbAnalytics::LogEvent(const std::string& info) {
  if (ready_ && service_) service_->LogEvent(info);
}

void LogAnalyticsEvent(const std::string& info) {
  if (FbAnalytics::Instance) FbAnalytics::Instance->LogEvent(info);
}
