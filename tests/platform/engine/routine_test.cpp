/*
 * Runs small coroutines in a test world and checks when they resume, in what order, and what stops
 * them. A test starts routines through a component, steps frames by hand, and compares the journal
 * or counter the routines write with what it expects. The routines keep references to those
 * variables, so a variable must outlive the last use a routine makes of it. StartCoroutine runs a
 * routine up to its first unfinished wait; later segments run as frames are stepped. Some routines
 * also refer to a handle that is filled in only after StartCoroutine returns, so they must wait
 * before reading it.
 */
#include <coroutine>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/routine.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;
using Journal = std::vector<std::string>;

// Adds nothing to the base class; it gives the tests a component that can own routines.
struct Runner : engine::Behaviour {};

// The two journal entries bracket the wait, so a journal of size 1 means still waiting and size 2
// means finished.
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
  // The count follows from wait / (time_scale / 60) for scaled waits and wait * 60 for realtime
  // ones: 1 s at half speed takes 1 / (0.5 / 60) = 120 frames.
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
  // The cap ends the loop for the case that must not finish: at scale 1e-7, 600 frames add only
  // about 0.000001 s of scaled time to a wait of 1 s.
  while (j.size() < 2 && frames < 600) {
    w.Frames(1);
    ++frames;
  }
  // For a negative count the loop has stopped at its cap, so the journal must still hold just
  // "begin"; otherwise the loop stopped in the very frame that wrote "end".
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
  // Awaiting another routine suspends this one until the inner one has ended, and this one then
  // goes on in that same frame rather than a frame later.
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
  // The inner wait of 0.5 s is 30 frames long, so after 29 nothing new may appear; the 30th must
  // bring both "inner end" and "outer after inner".
  w.Frames(29);
  EXPECT_EQ(j.size(), 2u);
  w.Frames(1);
  EXPECT_EQ(j, (Journal{"outer begin", "inner begin", "inner end", "outer after inner"}));
  w.Frames(1);
  EXPECT_EQ(j.back(), "outer end");
  // A finished routine must leave the scheduler's count, and the nested one must not linger there
  // either.
  EXPECT_EQ(w.engine.routines().size(), 0u);
}

engine::Routine Until(Journal& j, const bool& flag) {
  // The lambda refers to the caller's bool itself, not to a copy, so a change the test makes
  // between frames is seen at the next check.
  co_await engine::WaitUntil([&] { return flag; });
  j.push_back("done");
}

TEST(Routines, WaitUntilContinuesAtOnceWhenTrueAndOtherwiseChecksEachFrame) {
  Journal j;
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  bool flag = true;
  runner.StartCoroutine(Until(j, flag));
  // No frame has been stepped yet: a condition that is already true must not cost a frame, unlike
  // a timed wait of zero seconds.
  EXPECT_EQ(j, Journal{"done"});
  flag = false;
  runner.StartCoroutine(Until(j, flag));
  w.Frames(3);
  EXPECT_EQ(j.size(), 1u);
  // The flag is set between frames, so the next frame's check is the first that can see it.
  flag = true;
  w.Frames(1);
  EXPECT_EQ(j.size(), 2u);
}

engine::Routine Forever(int& ticks) {
  for (;;) {
    co_await engine::NextFrame();
    // The count goes up after the wait, so starting the routine leaves it at 0 and it then equals
    // the number of resumptions.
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
  // The routines are removed on deactivation, not merely skipped, which is why activating the
  // object again below brings no ticks back.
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
  // The refusal shows in the returned handle, which tests as false, and the body must not get to
  // tick in later frames.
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
  // Both counters stand at 1 here, so after two more frames the stopped routine stays at 1 while
  // its sibling, with the same owner, reaches 3.
  runner.StopCoroutine(handle);
  w.Frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  // Destruction takes effect at the end of the frame: the remaining routine ticks once more, from
  // 3 to 4, and the second frame must add nothing.
  w.engine.Destroy(obj);
  w.Frames(2);
  EXPECT_EQ(b, 4) << "it runs to the end of the frame in which Destroy was called";
  EXPECT_EQ(w.engine.routines().size(), 0u);
}

engine::Routine StopsItself(engine::Behaviour& owner, engine::RoutineHandle& self, Journal& j) {
  // This wait lets StartCoroutine return and the test store the handle; without it, `self` would
  // still be empty when it is read below.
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
  // The routine gets a reference to `self` before the handle is assigned, and sees the assigned
  // value when it resumes in the first frame.
  self = runner.StartCoroutine(StopsItself(runner, self, j));
  w.Frames(3);
  EXPECT_EQ(j, (Journal{"before stop", "after stop"}));
  EXPECT_EQ(w.engine.routines().size(), 0u);
}

engine::Routine HidesOwnObject(engine::GameObject& obj, Journal& j) {
  co_await engine::NextFrame();
  // Deactivating the object stops its routines, this one included, while it is running; the
  // segment still goes on to its next wait, so "hid" is written.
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

// The name and the wait are taken by value because a coroutine keeps its parameters in its own
// frame; a reference to the temporary string at the call would dangle after the first suspension.
engine::Routine Named(Journal& j, std::string name, engine::Routine wait) {
  co_await std::move(wait);
  j.push_back(name);
}

engine::Routine Seconds(double s) {
  co_await engine::WaitForSeconds(s);
}
engine::Routine Realtime(double s) {
  co_await engine::WaitForSecondsRealtime(s);
}
engine::Routine OneFrame() {
  co_await engine::NextFrame();
}
engine::Routine UntilSet(const bool& flag) {
  co_await engine::WaitUntil([&] { return flag; });
}

TEST(Routines, RoutinesWakingInTheSameFrameResumeInTheOrderTheyWereStarted) {
  Journal j;
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  bool flag = false;
  // This deadline lies 1.5 frames from the start, so it passes in frame 2. "early deadline" is
  // started after frame 1 with 0.2 frames to go, at 1.2, so waking by deadline would wrongly put
  // it first.
  runner.StartCoroutine(Named(j, "late deadline", Seconds(1.5 / 60)));
  w.Frames(1);
  // Started a frame later, with deadlines that come earlier: all of them are due in the next frame but one.
  runner.StartCoroutine(Named(j, "until", UntilSet(flag)));
  runner.StartCoroutine(Named(j, "early deadline", Seconds(0.2 / 60)));
  runner.StartCoroutine(Named(j, "realtime", Realtime(0.5 / 60)));
  runner.StartCoroutine(Named(j, "next frame", OneFrame()));
  // Set before the frame is stepped, so that the condition wait is due together with the two
  // timers, the realtime wait and the frame wait.
  flag = true;
  w.Frames(1);
  EXPECT_EQ(j, (Journal{"late deadline", "until", "early deadline", "realtime", "next frame"}));
}

// The handle is a reference because the routine it names is started after this one; it is read
// only once the wait is over.
engine::Routine StopsAnother(engine::Behaviour& owner, const engine::RoutineHandle& other, Journal& j) {
  co_await engine::WaitForSeconds(1.0 / 60);
  owner.StopCoroutine(other);
  j.push_back("stopped the other");
}

engine::Routine Sets(bool& flag) {
  co_await engine::NextFrame();
  flag = true;
}

TEST(Routines, AnEarlierRoutineInTheFrameDecidesWhetherALaterOneResumes) {
  Journal j;
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  engine::RoutineHandle victim;
  bool flag = false;
  // Start order matters here: the stopper comes before its victim, though both are due in the
  // first frame, and the setter comes before the routine that waits for the flag.
  runner.StartCoroutine(StopsAnother(runner, victim, j));
  victim = runner.StartCoroutine(Named(j, "never", Seconds(1.0 / 60)));
  runner.StartCoroutine(Sets(flag));
  runner.StartCoroutine(Named(j, "condition met", UntilSet(flag)));
  w.Frames(1);
  // The second entry shows that a condition is checked at the routine's own turn: a check of all
  // conditions up front would still have seen false and delayed it by a frame.
  EXPECT_EQ(j, (Journal{"stopped the other", "condition met"})) << "both happen in the frame they became due";
  w.Frames(2);
  EXPECT_EQ(j.size(), 2u);
  EXPECT_EQ(w.engine.routines().size(), 0u);
}

TEST(Routines, AStaleHandleDoesNotStopTheRoutineThatTookItsPlace) {
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  int first = 0, second = 0;
  const auto old = runner.StartCoroutine(Forever(first));
  runner.StopCoroutine(old);
  const auto current = runner.StartCoroutine(Forever(second));
  // The old handle is used a second time, now that a newer routine may occupy the same place; it
  // must count as not running and leave the newer one alone.
  runner.StopCoroutine(old);
  EXPECT_FALSE(w.engine.routines().IsRunning(old));
  EXPECT_TRUE(w.engine.routines().IsRunning(current));
  w.Frames(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 3) << "a routine resumes once a frame, whatever waited before in its place";
}

// Starts a routine from Update, before the frame's routines run.
struct StartsInUpdate : engine::Behaviour {
  std::uint64_t start_frame = 0;
  std::vector<std::uint64_t>* ended = nullptr;
  double wait = 0;
  bool realtime = false;
  // Records the number of the frame in which the wait ended, so that the test can compare it with
  // the frame in which it began.
  engine::Routine Wait() {
    if (realtime)
      co_await engine::WaitForSecondsRealtime(wait);
    else
      co_await engine::WaitForSeconds(wait);
    ended->push_back(engine().time().frameCount);
  }
  void Update() override {
    // Comparing for equality starts the routine in one frame only, instead of once in every later
    // Update.
    if (engine().time().frameCount == start_frame) StartCoroutine(Wait());
  }
};

TEST(Routines, AWaitThatIsOverAtOnceStillEndsInALaterFrame) {
  for (const bool realtime : {false, true}) {
    TestWorld w;
    std::vector<std::uint64_t> ended;
    auto& starter = w.engine.CreateObject("S").AddComponent<StartsInUpdate>();
    starter.start_frame = 3;
    starter.ended = &ended;
    starter.realtime = realtime;
    w.Frames(5);
    // The wait stays at its default of 0 and begins in Update of frame 3. The routines of frame 3
    // have yet to run, so the wait could end there; it must end in frame 4 on either clock.
    EXPECT_EQ(ended, std::vector<std::uint64_t>{4}) << (realtime ? "realtime" : "scaled");
  }
}

TEST(Routines, AScaledWaitHoldsWhileTheMissionIsPausedAndGoesOnAfter) {
  Journal j;
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  runner.StartCoroutine(Named(j, "end", Seconds(1.0)));
  // Half of the wait, 30 of 60 frames, passes before the near freeze; the 600 frames that follow
  // add about 0.000001 s, and the remaining half needs 30 frames more.
  w.Frames(30);
  w.engine.time().timeScale = 1e-7;
  w.Frames(600);
  EXPECT_TRUE(j.empty());
  w.engine.time().timeScale = 1.0;
  w.Frames(29);
  EXPECT_TRUE(j.empty());
  w.Frames(1);
  EXPECT_EQ(j, Journal{"end"});
}

// Stops another routine when its frame is destroyed, as a guard object in game code might.
struct StopsOnDestroy {
  engine::Behaviour* owner;
  // A pointer to the handle variable, so the destructor reads whatever the handle holds at that
  // moment, not what it held when the guard was made.
  const engine::RoutineHandle* other;
  ~StopsOnDestroy() { owner->StopCoroutine(*other); }
};

engine::Routine Guarded(engine::Behaviour& owner, const engine::RoutineHandle& other) {
  // The guard lives in the coroutine's frame across the long wait, so stopping the routine
  // destroys it and calls StopCoroutine from inside that stop.
  StopsOnDestroy guard{&owner, &other};
  co_await engine::WaitForSeconds(100);
}

TEST(Routines, StopAllStopsOnlyThatOwnersRoutinesEvenWhenOneStopsAnotherOnItsWayOut) {
  TestWorld w;
  auto& a = w.engine.CreateObject("A").AddComponent<Runner>();
  auto& b = w.engine.CreateObject("B").AddComponent<Runner>();
  int a_ticks = 0, b_ticks = 0;
  Journal j;
  engine::RoutineHandle sibling;
  // The sibling's handle is still empty here and is filled by the next line, before anything can
  // destroy the guard.
  a.StartCoroutine(Guarded(a, sibling));
  sibling = a.StartCoroutine(Forever(a_ticks));
  a.StartCoroutine(Named(j, "nested", Seconds(100)));
  b.StartCoroutine(Forever(b_ticks));
  EXPECT_EQ(w.engine.routines().CountFor(&a), 3u);
  // Stopping the guarded routine stops its sibling while this call is still working through the
  // owner's routines; the count must still reach 0 and the other owner's routine must be
  // untouched.
  a.StopAllCoroutines();
  EXPECT_EQ(w.engine.routines().CountFor(&a), 0u);
  EXPECT_EQ(w.engine.routines().CountFor(&b), 1u);
  w.Frames(2);
  EXPECT_EQ(a_ticks, 0);
  EXPECT_EQ(b_ticks, 2);
  EXPECT_TRUE(j.empty());
}

engine::Routine StopsItsOwner(engine::Behaviour& owner, Journal& j) {
  co_await engine::NextFrame();
  // The running routine is among those stopped: it finishes this segment, but the wait after it
  // never ends.
  owner.StopAllCoroutines();
  j.push_back("after stop all");
  co_await engine::NextFrame();
  j.push_back("never");
}

TEST(Routines, ARoutineCanStopAllOfItsOwnersRoutines) {
  Journal j;
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  int ticks = 0;
  runner.StartCoroutine(StopsItsOwner(runner, j));
  runner.StartCoroutine(Forever(ticks));
  w.Frames(3);
  EXPECT_EQ(j, Journal{"after stop all"});
  EXPECT_EQ(ticks, 0) << "the later routine was stopped before its turn in the same frame";
  EXPECT_EQ(w.engine.routines().size(), 0u);
}

// Waits a frame from Update, where the frame list already holds routines that were filed in the last frame.
struct WaitsAFrameFromUpdate : engine::Behaviour {
  std::uint64_t start_frame = 0;
  std::vector<std::uint64_t> ended;
  engine::Routine Wait() {
    co_await engine::NextFrame();
    ended.push_back(engine().time().frameCount);
  }
  void Update() override {
    if (engine().time().frameCount == start_frame) StartCoroutine(Wait());
  }
};

TEST(Routines, AFrameWaitBegunBeforeTheRoutinesTurnEndsInTheNextFrame) {
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  int ticks = 0;
  runner.StartCoroutine(Forever(ticks));
  auto& starter = w.engine.CreateObject("S").AddComponent<WaitsAFrameFromUpdate>();
  starter.start_frame = 3;
  w.Frames(5);
  // The wait begins in Update of frame 3, before that frame's routines resume, and must not be
  // taken for one that was already waiting. The other routine keeps ticking in all five frames.
  EXPECT_EQ(starter.ended, std::vector<std::uint64_t>{4});
  EXPECT_EQ(ticks, 5);
}

TEST(Routines, ResumingTwiceInOneFrameResumesAFrameWaitOnce) {
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  int ticks = 0;
  runner.StartCoroutine(Forever(ticks));
  w.Frames(2);
  // An extra pass with no new frame: the routine has already resumed in this frame and waits for
  // the next, so the count must stay at 2.
  w.engine.routines().ResumeReady();
  EXPECT_EQ(ticks, 2);
  w.Frames(1);
  EXPECT_EQ(ticks, 3);
}

engine::Routine Ticks(Journal& j, std::string name, int frames) {
  for (int i = 0; i < frames; ++i) {
    co_await engine::NextFrame();
    j.push_back(name);
  }
}

engine::Routine TicksThenSleeps(Journal& j, std::string name) {
  co_await engine::NextFrame();
  j.push_back(name);
  // Moves the routine from a frame wait to a timed one, so it leaves the frame list without
  // ending.
  co_await engine::WaitForSeconds(100);
}

// Routines leave the frame list from its middle (ending, or going on to a timed wait), and those after them
// move up: a handle must still stop its own routine, and the others go on in their order.
TEST(Routines, StoppingARoutineAfterOthersLeftTheFrameListStopsThatOne) {
  Journal j;
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  runner.StartCoroutine(Ticks(j, "a", 10));
  runner.StartCoroutine(Ticks(j, "ends", 1));
  runner.StartCoroutine(TicksThenSleeps(j, "sleeps"));
  runner.StartCoroutine(Ticks(j, "c", 10));
  const auto d = runner.StartCoroutine(Ticks(j, "d", 10));
  w.Frames(1);
  EXPECT_EQ(j, (Journal{"a", "ends", "sleeps", "c", "d"}));
  j.clear();
  // By now "ends" has finished and "sleeps" has gone over to a timer, so "d" has moved up;
  // stopping by its old position would miss it or hit another routine.
  runner.StopCoroutine(d);
  w.Frames(2);
  EXPECT_EQ(j, (Journal{"a", "c", "a", "c"}));
  // The three left are "a", "c" and "sleeps", which still counts although it writes nothing during
  // its 100 s wait.
  EXPECT_EQ(w.engine.routines().CountFor(&runner), 3u);
}

engine::Routine TimerThenTicks(Journal& j, std::string name) {
  // Half a frame long, so the timer is over in the first frame and the first entry is written
  // there.
  co_await engine::WaitForSeconds(0.5 / 60);
  for (;;) {
    j.push_back(name);
    co_await engine::NextFrame();
  }
}

engine::Routine StartsAnother(engine::Behaviour& owner, Journal& j) {
  // The new routine runs to its first wait inside this call, so it is waiting for a frame before
  // its starter reaches its own wait below.
  owner.StartCoroutine(Ticks(j, "started by first", 10));
  for (;;) {
    co_await engine::NextFrame();
    j.push_back("first");
  }
}

TEST(Routines, RoutinesThatJoinTheFrameListLateStillResumeInStartOrder) {
  Journal j;
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  // Joins the frame list after "ticks", once its timer has woken it.
  runner.StartCoroutine(TimerThenTicks(j, "timer first"));
  runner.StartCoroutine(Ticks(j, "ticks", 10));
  // Files its wait after the routine it starts on its way.
  runner.StartCoroutine(StartsAnother(runner, j));
  w.Frames(2);
  // Both frames must give the same order, that of the starts, although the entries reached the
  // frame list in a different one.
  EXPECT_EQ(j, (Journal{"timer first", "ticks", "first", "started by first",  //
                        "timer first", "ticks", "first", "started by first"}));
}

engine::Routine StopsWhatAwaitsIt(engine::Behaviour& owner, const engine::RoutineHandle& outer, Journal& j) {
  co_await engine::NextFrame();
  // Stops the routine that is suspended awaiting this one. The current segment still completes, so
  // "stopped" is written, and neither routine may resume afterwards.
  owner.StopCoroutine(outer);
  j.push_back("stopped");
  co_await engine::NextFrame();
  j.push_back("never");
}

engine::Routine AwaitsOneThatStopsIt(engine::Behaviour& owner, const engine::RoutineHandle& self,
                                     Journal& j) {
  co_await StopsWhatAwaitsIt(owner, self, j);
  j.push_back("never after");
}

TEST(Routines, AnAwaitedRoutineCanStopTheRoutineAwaitingIt) {
  Journal j;
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  engine::RoutineHandle outer;
  // The inner routine's first wait gives this assignment time to happen before the handle is used.
  outer = runner.StartCoroutine(AwaitsOneThatStopsIt(runner, outer, j));
  w.Frames(3);
  EXPECT_EQ(j, Journal{"stopped"});
  EXPECT_FALSE(w.engine.routines().IsRunning(outer));
  EXPECT_EQ(w.engine.routines().size(), 0u);
}

engine::Routine SuspendsPlainly(int& resumes) {
  for (;;) {
    // A standard awaiter that tells the scheduler nothing about when to resume; the routine is
    // then expected to resume once a frame.
    co_await std::suspend_always{};
    ++resumes;
  }
}

TEST(Routines, AnAwaiterOfAnotherKindWaitsAFrameAndStopsAtOnce) {
  TestWorld w;
  auto& runner = w.engine.CreateObject("R").AddComponent<Runner>();
  int resumes = 0;
  const auto handle = runner.StartCoroutine(SuspendsPlainly(resumes));
  w.Frames(2);
  EXPECT_EQ(resumes, 2);
  runner.StopCoroutine(handle);
  EXPECT_EQ(w.engine.routines().size(), 0u);
  w.Frames(2);
  EXPECT_EQ(resumes, 2);
}

}  // namespace
