#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/routine.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;
using Journal = std::vector<std::string>;

struct Runner : engine::Behaviour {};

engine::Routine Timed(Journal& j, double seconds, bool realtime) {
  j.push_back("begin");
  if (realtime)
    co_await engine::WaitForSecondsRealtime(seconds);
  else
    co_await engine::WaitForSeconds(seconds);
  j.push_back("end");
}

struct TimingCase {
  const char* name;
  double time_scale;
  bool realtime;
  double wait;
  int frames_before_end;  // frames of 1/60 s after which "end" must have happened; -1: never within 600
};

class RoutineTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(RoutineTiming, ResumesAfterTheRightClock) {
  const TimingCase& c = GetParam();
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  w.engine.time().timeScale = c.time_scale;
  Journal j;
  runner.StartCoroutine(Timed(j, c.wait, c.realtime));
  ASSERT_EQ(j, Journal{"begin"}) << "the first segment runs inside StartCoroutine";
  int frames = 0;
  while (j.size() < 2 && frames < 600) {
    w.Frames(1);
    ++frames;
  }
  if (c.frames_before_end < 0)
    EXPECT_EQ(j.size(), 1u);
  else
    EXPECT_EQ(frames, c.frames_before_end);
}

INSTANTIATE_TEST_SUITE_P(Engine, RoutineTiming,
                         ::testing::Values(TimingCase{"ScaledAtScaleOne", 1.0, false, 1.0, 60},
                                           TimingCase{"ScaledAtNearFreezeNeverEnds", 1e-7, false, 1.0, -1},
                                           TimingCase{"RealtimeAtNearFreezeStillEnds", 1e-7, true, 1.0, 60},
                                           TimingCase{"RealtimeAtScaleOne", 1.0, true, 0.5, 30},
                                           TimingCase{"ScaledAtHalfSpeedTakesTwice", 0.5, false, 1.0, 120},
                                           TimingCase{"ZeroSecondsWaitsForTheNextFrame", 1.0, false, 0.0, 1}),
                         [](const auto& info) { return info.param.name; });

engine::Routine Inner(Journal& j) {
  j.push_back("inner begin");
  co_await engine::WaitForSeconds(0.5);
  j.push_back("inner end");
}

engine::Routine Outer(Journal& j) {
  j.push_back("outer begin");
  co_await Inner(j);
  j.push_back("outer after inner");
  co_await engine::NextFrame();
  j.push_back("outer end");
}

TEST(Routines, ANestedRoutineRunsToItsEndBeforeItsCallerGoesOn) {
  Journal j;
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  runner.StartCoroutine(Outer(j));
  EXPECT_EQ(j, (Journal{"outer begin", "inner begin"}));
  w.Frames(29);
  EXPECT_EQ(j.size(), 2u);
  w.Frames(1);
  EXPECT_EQ(j, (Journal{"outer begin", "inner begin", "inner end", "outer after inner"}));
  w.Frames(1);
  EXPECT_EQ(j.back(), "outer end");
  EXPECT_EQ(w.engine.routines().size(), 0u);
}

engine::Routine Until(Journal& j, const bool& flag) {
  co_await engine::WaitUntil([&] { return flag; });
  j.push_back("done");
}

TEST(Routines, WaitUntilContinuesAtOnceWhenTrueAndOtherwiseChecksEachFrame) {
  Journal j;
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  bool flag = true;
  runner.StartCoroutine(Until(j, flag));
  EXPECT_EQ(j, Journal{"done"});
  flag = false;
  runner.StartCoroutine(Until(j, flag));
  w.Frames(3);
  EXPECT_EQ(j.size(), 1u);
  flag = true;
  w.Frames(1);
  EXPECT_EQ(j.size(), 2u);
}

engine::Routine Forever(int& ticks) {
  for (;;) {
    co_await engine::NextFrame();
    ++ticks;
  }
}

TEST(Routines, DeactivatingTheObjectStopsThemAndDisablingTheComponentDoesNot) {
  TestWorld w;
  auto& obj = w.engine.CreateObject("R");
  auto& runner = obj.AddComponent<Runner>();
  int ticks = 0;
  runner.StartCoroutine(Forever(ticks));
  runner.SetEnabled(false);
  w.Frames(3);
  EXPECT_EQ(ticks, 3) << "a disabled component's routines go on";
  obj.SetActive(false);
  w.Frames(3);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(w.engine.routines().CountFor(&runner), 0u);
  obj.SetActive(true);
  w.Frames(3);
  EXPECT_EQ(ticks, 3) << "showing the object again does not restart stopped routines";
}

TEST(Routines, StartingOnAnInactiveObjectIsRefusedAndLogged) {
  TestWorld w;
  auto& obj = w.engine.CreateObject("Hidden");
  auto& runner = obj.AddComponent<Runner>();
  obj.SetActive(false);
  int ticks = 0;
  EXPECT_FALSE(runner.StartCoroutine(Forever(ticks)));
  EXPECT_TRUE(w.log.Contains("StartCoroutine refused: the object 'Hidden' is inactive"));
  w.Frames(2);
  EXPECT_EQ(ticks, 0);
}

TEST(Routines, AStoppedRoutineNeverResumesAndDestroyingTheOwnerStopsItsRoutines) {
  TestWorld w;
  auto& obj = w.engine.CreateObject("R");
  auto& runner = obj.AddComponent<Runner>();
  int a = 0, b = 0;
  auto handle = runner.StartCoroutine(Forever(a));
  runner.StartCoroutine(Forever(b));
  w.Frames(1);
  runner.StopCoroutine(handle);
  w.Frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  w.engine.Destroy(obj);
  w.Frames(2);
  EXPECT_EQ(b, 4) << "it runs to the end of the frame in which Destroy was called";
  EXPECT_EQ(w.engine.routines().size(), 0u);
}

engine::Routine StopsItself(engine::Behaviour& owner, engine::RoutineHandle& self, Journal& j) {
  co_await engine::NextFrame();
  j.push_back("before stop");
  owner.StopCoroutine(self);
  j.push_back("after stop");  // the running segment completes; the routine never resumes
  co_await engine::NextFrame();
  j.push_back("never");
}

TEST(Routines, ARoutineCanStopItselfSafely) {
  Journal j;
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  engine::RoutineHandle self;
  self = runner.StartCoroutine(StopsItself(runner, self, j));
  w.Frames(3);
  EXPECT_EQ(j, (Journal{"before stop", "after stop"}));
  EXPECT_EQ(w.engine.routines().size(), 0u);
}

engine::Routine HidesOwnObject(engine::GameObject& obj, Journal& j) {
  co_await engine::NextFrame();
  obj.SetActive(false);
  j.push_back("hid");
  co_await engine::NextFrame();
  j.push_back("never");
}

TEST(Routines, ARoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
  TestWorld w;
  auto& obj = w.engine.CreateObject("R");
  auto& runner = obj.AddComponent<Runner>();
  Journal j;
  runner.StartCoroutine(HidesOwnObject(obj, j));
  w.Frames(3);
  EXPECT_EQ(j, Journal{"hid"});
}

}  // namespace
