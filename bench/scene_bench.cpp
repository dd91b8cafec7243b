// Costs of the object graph: scene load and unload, destroying many objects in one frame, and the per-frame
// Update dispatch. Load, unload and destroy are reported per object at 100 / 1k / 10k objects, so growth
// shows as a rising per-object time (linear work keeps it flat). The dispatch figures have two baselines
// in the same run: a bare virtual loop over the same components, and one over components laid out
// contiguously (what the engine's separate allocations cost on top).
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/test_world.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Spinner : engine::Behaviour {
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

// No per-frame hooks: the frame loop must not pay for it.
struct Idle : engine::Behaviour {
  void OnEnable() override {}
};

void PerObject(benchmark::State& state, double objects) {
  state.counters["per_object_ns"] = benchmark::Counter(
      objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A scene of `n` roots, each with a child; every object carries an updating and an idle component.
void BuildCrowd(engine::Engine& e, int n) {
  for (int i = 0; i < n; ++i) {
    auto& root = e.CreateObject("o");
    root.AddComponent<Spinner>();
    root.AddComponent<Idle>();
    auto& child = root.CreateChild("c");
    child.AddComponent<Spinner>();
  }
}

struct SceneWorld {
  explicit SceneWorld(int n) {
    w.engine.scenes().Register(0, "Empty", [](engine::Engine&) {});
    w.engine.scenes().Register(1, "Crowd", [n](engine::Engine& e) { BuildCrowd(e, n); });
    w.engine.LoadScene(0);
    w.Frames(1);
  }
  // Seconds one frame that carries out a load of `scene` takes.
  double TimedLoad(int scene) {
    w.engine.LoadScene(scene);
    const auto start = Clock::now();
    w.engine.Step(1.0 / 60.0);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  testing_support::TestWorld w;
};

// Building and waking a scene of 2n objects (from an empty one).
void BM_SceneLoad(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  SceneWorld s(n);
  for (auto _ : state) {
    state.SetIterationTime(s.TimedLoad(1));
    s.TimedLoad(0);
  }
  PerObject(state, 2.0 * n);
}
BENCHMARK(BM_SceneLoad)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();

// Tearing down a scene of 2n objects (loading an empty one).
void BM_SceneUnload(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  SceneWorld s(n);
  for (auto _ : state) {
    s.TimedLoad(1);
    state.SetIterationTime(s.TimedLoad(0));
  }
  PerObject(state, 2.0 * n);
}
BENCHMARK(BM_SceneUnload)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();

// Destroying every other one of n objects in one frame: roots of the scene (arg 1 = 0) or children of one
// parent (arg 1 = 1).
void BM_DestroyHalf(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  const bool under_parent = state.range(1) != 0;
  testing_support::TestWorld w;
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* parent = under_parent ? &w.engine.CreateObject("parent") : nullptr;
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < n; ++i) {
      auto& o = w.engine.CreateObject("o", parent);
      o.AddComponent<Spinner>();
      o.AddComponent<Idle>();
      made.push_back(&o);
    }
    w.Frames(1);
    state.ResumeTiming();
    const auto start = Clock::now();
    for (int i = 0; i < n; i += 2) w.engine.Destroy(*made[static_cast<std::size_t>(i)]);
    w.engine.EndFrame();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.PauseTiming();
    if (parent)
      w.engine.Destroy(*parent);
    else
      for (int i = 1; i < n; i += 2) w.engine.Destroy(*made[static_cast<std::size_t>(i)]);
    w.engine.EndFrame();
    state.ResumeTiming();
  }
  PerObject(state, n / 2.0);
}
BENCHMARK(BM_DestroyHalf)->ArgsProduct({{100, 1000, 10000, 20000}, {0, 1}})->UseManualTime()->Iterations(20);

// One frame of n objects, each with an updating and an idle component.
void BM_UpdateDispatch(benchmark::State& state) {
  testing_support::TestWorld w;
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& o = w.engine.CreateObject("o");
    o.AddComponent<Spinner>();
    o.AddComponent<Idle>();
  }
  w.Frames(2);
  for (auto _ : state) w.engine.Step(1.0 / 60.0);
  PerObject(state, n);
}
BENCHMARK(BM_UpdateDispatch)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// Baseline: the same calls through a plain vector of pointers to the engine's components.
void BM_BareLoopSameComponents(benchmark::State& state) {
  testing_support::TestWorld w;
  std::vector<engine::Component*> components;
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = w.engine.CreateObject("o");
    components.push_back(&o.AddComponent<Spinner>());
    o.AddComponent<Idle>();
  }
  for (auto _ : state)
    for (auto* c : components) c->Update();
  PerObject(state, static_cast<double>(state.range(0)));
}
BENCHMARK(BM_BareLoopSameComponents)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// Baseline: the same virtual calls over components stored side by side.
void BM_BareLoopContiguous(benchmark::State& state) {
  std::vector<Spinner> storage(static_cast<std::size_t>(state.range(0)));
  std::vector<engine::Component*> components;
  for (auto& s : storage) components.push_back(&s);
  for (auto _ : state)
    for (auto* c : components) c->Update();
  PerObject(state, static_cast<double>(state.range(0)));
}
BENCHMARK(BM_BareLoopContiguous)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
