/*
 * Checks when LogAnalyticsEvent reaches the analytics service: events are sent once an FbAnalytics
 * object has seen its dependency check succeed, and are dropped, not queued, before that. The
 * check ends on another thread and its answer arrives in a frame, so the tests call Settle between
 * adding the component and expecting readiness. FbAnalytics finds the service through a static
 * setting that the fixture makes before each test and clears after it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/fb_analytics.h"
#include "platform/analytics/analytics_service.h"
#include "support/test_world.h"

namespace {

using analytics::DependencyStatus;
using Names = std::vector<std::string>;

// A world whose analytics service FbAnalytics is handed, as the app hands it over at start-up.
class FbAnalyticsTest : public ::testing::Test {
 protected:
  FbAnalyticsTest() { FbAnalytics::SetService(&service); }
  // This body runs before the members are destroyed, so FbAnalytics lets go of the service while
  // it still exists.
  ~FbAnalyticsTest() override { FbAnalytics::SetService(nullptr); }

  FbAnalytics& AddAnalytics() { return world.engine.CreateObject("FbAnalytics").AddComponent<FbAnalytics>(); }
  // The check finishes on its thread; its answer reaches FbAnalytics in the next frame.
  void Settle() {
    // The order matters: a frame run before the check has finished could miss its answer.
    service.WaitIdle();
    world.Frames(1);
  }
  Names Sent() const {
    Names names;
    for (const auto& event : service.Events()) names.push_back(event.name);
    return names;
  }

  // Declared before the service, which is built from this world's main thread and log and is
  // destroyed before them.
  testing_support::TestWorld world;
  analytics::AnalyticsService service{world.engine.mainThread(), world.log};
};

TEST_F(FbAnalyticsTest, EventsBeforeReadinessAreDroppedAndAfterItEachLogEventSendsExactlyOne) {
  FbAnalytics& fb = AddAnalytics();
  LogAnalyticsEvent("firstopen");
  EXPECT_FALSE(fb.ready());
  Settle();
  ASSERT_TRUE(fb.ready());
  EXPECT_EQ(fb.dependencyStatus, DependencyStatus::Available);

  LogAnalyticsEvent("Level_Started3");
  LogAnalyticsEvent("Level_Completed3");
  LogAnalyticsEvent("Level_Completed3");
  // The early "firstopen" is absent, so becoming ready does not send it after all. The repeated
  // name stays, so equal events are not merged.
  EXPECT_EQ(Sent(), (Names{"Level_Started3", "Level_Completed3", "Level_Completed3"}));
}

TEST_F(FbAnalyticsTest, AFailedCheckLeavesItNotReadyForGoodAndLogsTheStatusOnce) {
  for (DependencyStatus status : {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableDisabled,
                                  DependencyStatus::UnavailableUpdating}) {
    const std::string name(analytics::ToString(status));
    SCOPED_TRACE(name);
    // Set before the component is added, so that its check already meets this status.
    service.SetCheckStatus(status);
    FbAnalytics& fb = AddAnalytics();
    Settle();
    LogAnalyticsEvent("HourlyBonus");
    world.Frames(3);
    EXPECT_FALSE(fb.ready());
    EXPECT_EQ(fb.dependencyStatus, status);
    EXPECT_EQ(world.log.Count("Could not resolve all analytics dependencies: " + name), 1u);
    EXPECT_TRUE(Sent().empty());
    // The instance must be gone before the next status is tried, or the next component would be a
    // later copy and destroy itself.
    world.engine.Destroy(fb.gameObject());
    world.Frames(1);
  }
}

TEST_F(FbAnalyticsTest, ALaterCopyDestroysItselfAndTheFirstKeepsSendingAcrossSceneLoads) {
  // The scene builder adds an FbAnalytics on every load, so the reload below creates the second
  // copy.
  world.engine.scenes().Register(
      1, "MainMenu", [](engine::Engine& e) { e.CreateObject("FbAnalytics").AddComponent<FbAnalytics>(); });
  world.engine.LoadScene("MainMenu");
  world.Frames(1);
  FbAnalytics* first = FbAnalytics::Instance.get();
  Settle();
  world.engine.ReloadScene();
  world.Frames(2);
  EXPECT_EQ(world.engine.FindObjectsOfType<FbAnalytics>(), std::vector<FbAnalytics*>{first});
  EXPECT_EQ(FbAnalytics::Instance.get(), first);
  LogAnalyticsEvent("RewardeVideoMainMenu");
  EXPECT_EQ(Sent(), Names{"RewardeVideoMainMenu"});
}

TEST_F(FbAnalyticsTest, WithoutAnInstanceOrAServiceEventsAreDropped) {
  LogAnalyticsEvent("firstopen");  // no FbAnalytics object at all
  // Replaces the fixture's service, so this component has none to ask and must report
  // UnavailableOther.
  FbAnalytics::SetService(nullptr);
  FbAnalytics& fb = AddAnalytics();
  Settle();
  LogAnalyticsEvent("firstopen");
  EXPECT_FALSE(fb.ready());
  EXPECT_EQ(world.log.Count("Could not resolve all analytics dependencies: UnavailableOther"), 1u);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
