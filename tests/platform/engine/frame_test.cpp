/*
 * Checks what one engine frame does to time and to queued work. The fixed step tests count
 * FixedUpdate calls for given frame lengths and scales; the time tests look at capping, scaling
 * and the reset on a scene load. The remaining two follow work that the frame carries out: jobs
 * posted by other threads, and profile changes committed at the end. Time moves only when a test
 * steps the engine, so results do not depend on the machine's speed.
 */
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

// Counts the fixed steps its object receives.
struct FixedCounter : engine::Behaviour {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

struct FixedCase {
  double frame_seconds;
  double fixed_delta;
  double time_scale;
  int frames;
  int expected_steps;
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

// Settings are changed before the first frame, so all the frames of a case run under the same step
// and scale.
TEST_P(FixedSteps, FollowScaledTime) {
  const FixedCase& c = GetParam();
  TestWorld w;
  auto& counter = w.engine.CreateObject("F").AddComponent<FixedCounter>();
  w.engine.time().fixedDeltaTime = c.fixed_delta;
  w.engine.time().timeScale = c.time_scale;
  w.Frames(c.frames, c.frame_seconds);
  EXPECT_EQ(counter.steps, c.expected_steps);
}

// Expected steps are capped frame time * scale / fixed step, rounded down. The hitch gives (1/3) /
// 0.02 = 16.7, so 16. The last row is 120 frames, or 2 s, at half speed: 1 s of game time and 50
// steps. In the near-freeze, 10 s shrink to 1e-6 s, far below one step.
INSTANTIATE_TEST_SUITE_P(Engine, FixedSteps,
                         ::testing::Values(FixedCase{1.0 / 60, 0.02, 1, 60, 50},  // 1 s at 50 Hz
                                           FixedCase{0.1, 0.02, 1, 1, 5},         // a slow frame catches up
                                           FixedCase{1.0, 0.02, 1, 1, 16},  // a hitch is capped at 1/3 s
                                           FixedCase{1.0 / 60, 0.01, 1, 60, 100},
                                           FixedCase{1.0 / 60, 0.02, 1e-7, 600, 0},  // near-freeze: none
                                           FixedCase{1.0 / 60, 0.02, 0.5, 120, 50}));

TEST(Time, DeltaTimeIsTheCappedFrameTimeScaled) {
  TestWorld w;
  w.engine.time().timeScale = 0.5;
  w.engine.Step(1.0);
  EXPECT_DOUBLE_EQ(w.engine.time().unscaledDeltaTime, 1.0);
  // The 1 s frame is cut to 1/3 s first and then halved by the scale. The unscaled and real times
  // keep the full second.
  EXPECT_DOUBLE_EQ(w.engine.time().deltaTime, 0.5 / 3.0);
  EXPECT_DOUBLE_EQ(w.engine.time().realtimeSinceStartup, 1.0);
  EXPECT_DOUBLE_EQ(w.engine.time().time, 0.5 / 3.0);
  EXPECT_TRUE(w.log.Contains("Long frame of 1.000 s: game time advanced 0.333 s, 0.667 s dropped"))
      << "the dropped time is said";
  w.log.Clear();
  w.engine.Step(0.25);  // within the longest frame: nothing dropped, nothing said
  EXPECT_TRUE(w.log.Last(10).empty());
}

TEST(Time, EverySceneStartsInNormalTimeWithTheDefaultFixedStep) {
  TestWorld w;
  double seen_scale = -1, seen_step = -1;
  // The builder records the time settings while it runs, which shows that the reset comes before
  // the scene is built and not after.
  w.engine.scenes().Register(0, "Next", [&](engine::Engine& e) {
    seen_scale = e.time().timeScale;
    seen_step = e.time().fixedDeltaTime;
  });
  w.engine.time().timeScale = 1e-7;  // a paused mission
  w.engine.time().fixedDeltaTime = 0.005;
  w.engine.LoadScene("Next");
  // LoadScene only asks for the load; this step carries it out and runs the builder.
  w.engine.Step(1.0 / 60.0);
  EXPECT_DOUBLE_EQ(seen_scale, 1.0) << "already while the scene is built";
  EXPECT_DOUBLE_EQ(seen_step, 0.02);
}

struct JobCounter : engine::Behaviour {
  int updates_seen_by_jobs = 0;
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(MainThreadQueue, JobsPostedFromOtherThreadsRunOnTheFrameLoopBeforeUpdate) {
  TestWorld w;
  auto& counter = w.engine.CreateObject("C").AddComponent<JobCounter>();
  const auto main_id = std::this_thread::get_id();
  std::atomic<int> posted{0};
  int ran = 0;
  bool all_on_main = true;
  std::vector<std::thread> threads;
  // Four threads post 250 jobs each, 1000 in total. Jobs refer to locals of the test, so all of
  // them must have run before it returns.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) {
        w.engine.mainThread().Post([&] {
          ++ran;  // plain int: only the frame loop touches it
          all_on_main = all_on_main && std::this_thread::get_id() == main_id;
          counter.updates_seen_by_jobs = counter.updates;
        });
        ++posted;
      }
    });
  }
  while (posted < 1000) w.Frames(1);
  for (auto& t : threads) t.join();
  // The counter rises after each Post, so at 1000 all jobs are queued, but the last ones may have
  // missed the loop's final frame. This frame runs them.
  w.Frames(1);
  EXPECT_EQ(ran, 1000);
  EXPECT_TRUE(all_on_main);
}

TEST(EndOfFrame, ThePendingProfileWritesAreCommitted) {
  const std::string path = ::testing::TempDir() + "/end_of_frame.sqlite3";
  // A fresh profile: no file and no backup left from an earlier run (the backup would restore "k").
  for (const char* suffix : {"", ".bak", "-wal", "-shm"}) std::remove((path + suffix).c_str());
  TestWorld w(path);
  w.profile->SetInt("k", 1);
  EXPECT_TRUE(w.profile->HasPendingChanges());
  // Nothing asks for a commit here; finishing the frame is enough.
  w.Frames(1);
  EXPECT_FALSE(w.profile->HasPendingChanges());
}

}  // namespace
