#pragma once

#include <string>

#include "platform/analytics/analytics_service.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

// The analytics wrapper: one live instance that survives scene loads. Events are dropped until the
// service's dependency check has reported it available.
class FbAnalytics : public engine::Behaviour {
 public:
  static engine::Ref<FbAnalytics> Instance;

  // The analytics service of this run, handed over by the app (or a test) before the first scene loads;
  // nullptr leaves analytics off. It must outlive the FbAnalytics objects.
  static void SetService(analytics::AnalyticsService* service);

  void Awake() override;
  void LogEvent(const std::string& info);
  bool ready() const { return ready_; }

  analytics::DependencyStatus dependencyStatus = analytics::DependencyStatus::UnavailableOther;

 private:
  static analytics::AnalyticsService* service_;
  bool ready_ = false;
};

// Game code logs events through this: a missing analytics object drops the event.
void LogAnalyticsEvent(const std::string& info);
