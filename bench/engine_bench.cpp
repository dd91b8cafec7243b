// Frame-loop costs. Each engine figure has a baseline in the same run: the same work done by a plain loop
// without the engine, so the ratio shows what the engine adds.
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/routine.h"
#include "support/test_world.h"

namespace {

struct Spinner : engine::Behaviour {
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

// A component with no per-frame hooks: the frame loop must not pay for it.
struct Idle : engine::Behaviour {
  void OnEnable() override {}
};

void BM_FrameStep(benchmark::State& state) {
  testing_support::TestWorld w;
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& o = w.engine.CreateObject("o");
    o.AddComponent<Spinner>();
    o.AddComponent<Idle>();
  }
  w.Frames(2);
  for (auto _ : state) w.engine.Step(1.0 / 60.0);
  state.counters["per_component_ns"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStep)->Arg(1)->Arg(100)->Arg(10000);

// Baseline: the same Update calls through a plain vector of pointers.
void BM_PlainUpdateLoop(benchmark::State& state) {
  testing_support::TestWorld w;
  std::vector<engine::Component*> components;
  for (int i = 0; i < state.range(0); ++i)
    components.push_back(&w.engine.CreateObject("o").AddComponent<Spinner>());
  for (auto _ : state)
    for (auto* c : components) c->Update();
  state.counters["per_component_ns"] =
      benchmark::Counter(static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainUpdateLoop)->Arg(1)->Arg(100)->Arg(10000);

engine::Routine EveryFrame(int& resumes) {
  for (;;) {
    co_await engine::NextFrame();
    benchmark::DoNotOptimize(++resumes);
  }
}

struct Runner : engine::Behaviour {};

// Resuming waiting routines: N routines that each wait one frame.
void BM_RoutineResume(benchmark::State& state) {
  testing_support::TestWorld w;
  auto& runner = w.engine.CreateObject("r").AddComponent<Runner>();
  int resumes = 0;
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) runner.StartCoroutine(EveryFrame(resumes));
  for (auto _ : state) w.engine.routines().ResumeReady(), ++w.engine.time().frameCount;
  state.counters["per_resume_ns"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(10)->Arg(1000);

engine::Routine FramesThenEnd(int& resumes, int frames) {
  for (int i = 0; i < frames; ++i) {
    co_await engine::NextFrame();
    benchmark::DoNotOptimize(++resumes);
  }
}

// Resuming while routines come and go: 1000 routines that each wait 1 to 8 frames and end, replaced as they
// end, so that the frame list loses and gains routines in its middle every frame.
void BM_RoutineResumeWithTurnover(benchmark::State& state) {
  testing_support::TestWorld w;
  auto& runner = w.engine.CreateObject("r").AddComponent<Runner>();
  int resumes = 0;
  int started = 0;
  const auto top_up = [&] {
    while (w.engine.routines().size() < 1000)
      runner.StartCoroutine(FramesThenEnd(resumes, 1 + started++ % 8));
  };
  top_up();
  for (auto _ : state) {
    w.engine.routines().ResumeReady();
    ++w.engine.time().frameCount;
    top_up();
  }
  state.counters["per_resume_ns"] =
      benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumeWithTurnover);

// Baseline: 1000 std::function calls doing the same work.
void BM_PlainCallbacks(benchmark::State& state) {
  int resumes = 0;
  std::vector<std::function<void()>> callbacks(1000, [&resumes] { benchmark::DoNotOptimize(++resumes); });
  for (auto _ : state)
    for (auto& c : callbacks) c();
  state.counters["per_resume_ns"] =
      benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainCallbacks);

engine::Routine EveryFrameTimed(int& resumes) {
  for (;;) {
    co_await engine::WaitForSeconds(1.0 / 120.0);
    benchmark::DoNotOptimize(++resumes);
  }
}

engine::Routine Sleeper() {
  co_await engine::WaitForSeconds(1e9);
}

// Steps the frame clock by 1/60 s as the frame loop does, then resumes what is ready.
void RoutineFrame(testing_support::TestWorld& w) {
  w.engine.time().BeginFrame(1.0 / 60.0);
  w.engine.routines().ResumeReady();
}

// Resuming timed waits: 1000 routines that each wait half a frame, so they wake every frame.
void BM_RoutineTimedResume(benchmark::State& state) {
  testing_support::TestWorld w;
  auto& runner = w.engine.CreateObject("r").AddComponent<Runner>();
  int resumes = 0;
  for (int i = 0; i < 1000; ++i) runner.StartCoroutine(EveryFrameTimed(resumes));
  for (auto _ : state) RoutineFrame(w);
  state.counters["per_resume_ns"] =
      benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineTimedResume);

// A frame with one routine waking each frame beside N routines asleep for a long time: the frame's cost
// must not grow with the sleepers.
void BM_RoutineFrameWithSleepers(benchmark::State& state) {
  testing_support::TestWorld w;
  auto& runner = w.engine.CreateObject("r").AddComponent<Runner>();
  int resumes = 0;
  for (int i = 0; i < state.range(0); ++i) runner.StartCoroutine(Sleeper());
  runner.StartCoroutine(EveryFrame(resumes));
  for (auto _ : state) RoutineFrame(w);
}
BENCHMARK(BM_RoutineFrameWithSleepers)->Arg(0)->Arg(1000)->Arg(10000);

// Destroying a component with one routine while N other routines belong to someone else.
void BM_RoutineStopAllAmongOthers(benchmark::State& state) {
  testing_support::TestWorld w;
  auto& others = w.engine.CreateObject("others").AddComponent<Runner>();
  auto& runner = w.engine.CreateObject("r").AddComponent<Runner>();
  for (int i = 0; i < state.range(0); ++i) others.StartCoroutine(Sleeper());
  for (auto _ : state) {
    runner.StartCoroutine(Sleeper());
    w.engine.routines().StopAll(&runner);
  }
}
BENCHMARK(BM_RoutineStopAllAmongOthers)->Arg(0)->Arg(1000)->Arg(10000);

}  // namespace
