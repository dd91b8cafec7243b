/*
 * Checks the analytics service from both of its sides: a dependency check that runs in the
 * background, and events that go to memory and to a file of JSON lines. A check's result travels
 * through the main thread queue, so a test first waits for the service to go idle and then drains
 * the queue itself, playing the frame loop. Events are read back twice, from the service and from
 * disk, where FlatJson parses the lines. The fixture gives the tests a queue, a log and a private
 * folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "flat_json.h"
#include "platform/analytics/analytics_service.h"

namespace analytics {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The queue and log are members so that they outlive the services, which are locals of the tests
// and hold on to both during their work.
class AnalyticsServiceTest : public ::testing::Test {
 protected:
  // The process id and test name keep parallel runs apart. Only leftovers are removed here: the
  // "data" folder is not created, so the service has to make it when it first writes.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() /
              ("steeldrop-analytics-" + std::to_string(::getpid()) + "-" + info->name()) / "data";
    fs::remove_all(folder_.parent_path());
  }
  void TearDown() override { fs::remove_all(folder_.parent_path()); }

  // Binary mode keeps the bytes as written. A missing file gives an empty list, which the callers'
  // size checks then catch.
  std::vector<std::string> FileLines() const {
    std::ifstream in(folder_ / AnalyticsService::kEventsFileName, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  engine::MainThreadQueue queue_;
  engine::Log log_;
  fs::path folder_;
};

TEST_F(AnalyticsServiceTest, TheCheckResultReachesItsContinuationOnlyWhenTheFrameLoopDrainsTheQueue) {
  for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                                  DependencyStatus::UnavailableOther}) {
    SCOPED_TRACE(std::string(ToString(status)));
    AnalyticsService service(queue_, log_, {}, {.check_status = status});
    std::optional<DependencyStatus> seen;
    std::thread::id ran_on;
    service.CheckAndFixDependenciesAsync([&](DependencyStatus result) {
      seen = result;
      ran_on = std::this_thread::get_id();
    });
    service.WaitIdle();
    // The background part is finished, yet the result is still parked in the queue.
    EXPECT_EQ(seen, std::nullopt);
    ASSERT_EQ(queue_.PendingCount(), 1u);

    // Draining inside the loop also matters for lifetime: the continuation refers to locals of
    // this pass, and a job left in the shared queue would outlive them.
    EXPECT_EQ(queue_.RunPending(), 1u);
    EXPECT_EQ(seen, status);
    EXPECT_EQ(ran_on, std::this_thread::get_id());
  }
}

TEST_F(AnalyticsServiceTest, TheCheckTakesAtLeastItsDelay) {
  AnalyticsService service(queue_, log_, {}, {.check_delay = 30ms});
  const auto start = std::chrono::steady_clock::now();
  std::atomic<bool> done{false};
  service.CheckAndFixDependenciesAsync([&](DependencyStatus) { done = true; });
  service.WaitIdle();
  // Only a lower bound is checked, since a busy machine can make the wait longer but not shorter.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
  queue_.RunPending();
  EXPECT_TRUE(done);
}

TEST_F(AnalyticsServiceTest, ACheckStillWaitingWhenTheServiceGoesAwayPostsNothing) {
  {
    // The destructor must cut the wait short; if it sat out the delay, this block would take an
    // hour.
    AnalyticsService service(queue_, log_, {}, {.check_delay = 1h});
    service.CheckAndFixDependenciesAsync([](DependencyStatus) { FAIL() << "abandoned check reported"; });
  }
  EXPECT_EQ(queue_.RunPending(), 0u);
}

TEST_F(AnalyticsServiceTest, EachEventIsOneJsonLineWithItsTimeAndExactName) {
  // The third name has a quote, a line break and a backslash. Written raw, the break would split
  // the event over two lines and the count below would be off. The fourth is non-ASCII UTF-8.
  const std::string names[] = {"firstopen", "Level_Started7", "say \"hi\"\n\\", "caf\xC3\xA9"};
  AnalyticsService service(queue_, log_, folder_);
  EXPECT_EQ(service.events_file(), folder_ / "events.jsonl");
  for (const auto& name : names) service.LogEvent(name);

  // Read while the service is still alive, so events must have reached the file without waiting
  // for its destructor.
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), std::size(names));
  const auto events = service.Events();
  ASSERT_EQ(events.size(), std::size(names));
  const auto iso =
      ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const auto object = testing::FlatJson::Parse(lines[i]);
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(object->size(), 2u);
    EXPECT_EQ(object->at("name"), names[i]);
    EXPECT_THAT(object->at("time"), iso);
    EXPECT_EQ(events[i].name, names[i]);
  }
  EXPECT_TRUE(log_.All().empty());
}

TEST_F(AnalyticsServiceTest, EventsAreAppendedToTheFileOfAnEarlierRun) {
  // The temporary service is destroyed at the end of this statement, so the first run is over
  // before the second begins.
  AnalyticsService(queue_, log_, folder_).LogEvent("firstopen");
  AnalyticsService later(queue_, log_, folder_);
  later.LogEvent("HourlyBonus");
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(testing::FlatJson::Parse(lines[0])->at("name"), "firstopen");
  EXPECT_EQ(testing::FlatJson::Parse(lines[1])->at("name"), "HourlyBonus");
  // Memory holds this run's events alone; the earlier one is in the file but is not read back.
  EXPECT_EQ(later.Events().size(), 1u);
}

TEST_F(AnalyticsServiceTest, WithoutADataFolderEventsAreKeptInMemoryOnly) {
  AnalyticsService service(queue_, log_);
  service.LogEvent("firstopen");
  EXPECT_TRUE(service.events_file().empty());
  ASSERT_EQ(service.Events().size(), 1u);
  EXPECT_EQ(service.Events()[0].name, "firstopen");
  EXPECT_TRUE(log_.All().empty());
}

TEST_F(AnalyticsServiceTest, AnUnwritableFolderIsLoggedOnceAndEventsStayInMemory) {
  // A folder beneath a regular file cannot be created, whoever runs the test.
  fs::create_directories(folder_.parent_path());
  // Puts a regular file where the data folder would be. The temporary stream closes it at the end
  // of the statement, before the service tries the path.
  std::ofstream(folder_) << "not a folder";
  const fs::path unwritable = folder_ / "steeldrop";
  AnalyticsService service(queue_, log_, unwritable);
  for (const char* name : {"firstopen", "HourlyBonus", "Level_Completed3"}) service.LogEvent(name);

  ASSERT_EQ(service.Events().size(), 3u);
  EXPECT_EQ(service.Events()[2].name, "Level_Completed3");
  const std::string expected = "Analytics: cannot write " + (unwritable / "events.jsonl").string() +
                               "; events are kept in memory only";
  // Three events failed to reach the disk but one line is logged, and nothing else.
  EXPECT_EQ(log_.Count(expected), 1u);
  EXPECT_EQ(log_.All().size(), 1u);
}

TEST_F(AnalyticsServiceTest, EventsFromSeveralThreadsAreEachWrittenWhole) {
  AnalyticsService service(queue_, log_, folder_);
  constexpr int kPerThread = 200;
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    senders.emplace_back([&service, t] {
      for (int i = 0; i < kPerThread; ++i)
        service.LogEvent("sender" + std::to_string(t) + "_" + std::to_string(i));
    });
  }
  // A check runs alongside the senders, so both uses of the service overlap.
  service.CheckAndFixDependenciesAsync([](DependencyStatus) {});
  for (auto& sender : senders) sender.join();
  service.WaitIdle();

  const auto lines = FileLines();
  EXPECT_EQ(lines.size(), 4u * kPerThread);
  EXPECT_EQ(service.Events().size(), 4u * kPerThread);
  // Lines mixed together by two threads would not parse, and a lost one would show in the count of
  // 4 * 200 = 800.
  for (const auto& line : lines) ASSERT_TRUE(testing::FlatJson::Parse(line).has_value()) << line;
  // The one job is the check's continuation: logging events posts nothing to the queue.
  EXPECT_EQ(queue_.RunPending(), 1u);
}

}  // namespace
}  // namespace analytics
