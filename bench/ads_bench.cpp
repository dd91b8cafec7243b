// The ad manager's each-frame step when nothing is waiting to be paid: it runs every frame of the game, so it
// should cost about what an empty Update costs. Both are called the way the frame loop calls them, through
// the component, in the same benchmark; "vs_empty" is the ratio of the two for this run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "ads/ad_mob_manager.h"
#include "paired_timing.h"
#include "platform/adsdk/simulated_ad_network.h"
#include "support/test_world.h"

namespace {

using Clock = std::chrono::steady_clock;

struct EmptyUpdate : engine::Behaviour {
  void Update() override {}
};

void BM_AdManagerUpdateAgainstAnEmptyUpdate(benchmark::State& state) {
  constexpr int kCalls = 1000;
  adsdk::SimulatedAdNetwork network;
  adsdk::SetCurrentNetwork(&network);
  testing_support::TestWorld world;
  engine::Component& manager = world.engine.CreateObject("AdMobManager").AddComponent<AdMobManager>();
  engine::Component& empty = world.engine.CreateObject("Empty").AddComponent<EmptyUpdate>();
  engine::Component* volatile manager_ptr = &manager;  // keeps both calls virtual, as in the frame loop
  engine::Component* volatile empty_ptr = &empty;

  auto time_calls = [](engine::Component* c) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kCalls; ++i) c->Update();
    return Clock::now() - start;
  };
  bench_support::TimeAgainstBaseline(
      state, [&] { return time_calls(manager_ptr); }, [&] { return time_calls(empty_ptr); },
      {"manager_ns", "empty_ns", "vs_empty", 1e-9, kCalls});
}
BENCHMARK(BM_AdManagerUpdateAgainstAnEmptyUpdate)->UseManualTime();

// Frames of the network while a load is in flight (requested, then answered half a second of game time
// later), against the same frames with nothing in flight: the request should not cost the frame a thread
// switch, only the answer, when it is due. "vs_idle" is the ratio of the two for this run.
void BM_NetworkFramesWithALoadInFlightAgainstIdleFrames(benchmark::State& state) {
  constexpr int kFrames = 60;  // one second of frames; the answer comes after 30
  constexpr double kFrame = 1.0 / 60.0;
  adsdk::SimulatedAdNetwork busy({.latency = 0.5});
  adsdk::SimulatedAdNetwork idle({.latency = 0.5});
  int answers = 0;
  auto frames = [&](adsdk::SimulatedAdNetwork& network, bool request) {
    const Clock::time_point start = Clock::now();
    if (request) {
      network.core()->RequestLoad(adsdk::AdFormat::Interstitial, "unit", {}, [&answers](bool) { ++answers; });
    }
    double now = network.Now();
    for (int i = 0; i < kFrames; ++i) {
      now += kFrame;
      network.AdvanceTo(now);
      network.WaitIdle();
    }
    return Clock::now() - start;
  };
  bench_support::TimeAgainstBaseline(
      state, [&] { return frames(busy, true); }, [&] { return frames(idle, false); },
      {"busy_ns", "idle_ns", "vs_idle", 1e-9, kFrames});
  if (answers != static_cast<int>(state.iterations())) state.SkipWithError("a load went unanswered");
}
BENCHMARK(BM_NetworkFramesWithALoadInFlightAgainstIdleFrames)->UseManualTime();

}  // namespace
