#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench_support {

// How a paired benchmark reports: the counters' names and their unit (1e-6 for microseconds, 1e-9 for
// nanoseconds), per one of the `operations` each loop runs.
struct PairedCounters {
  std::string measured, baseline, ratio;
  double unitSeconds = 1e-9;
  double operations = 1;
};

// Runs `measured` and `baseline` (each returns the time its loop took) in every iteration, each going first
// every other iteration so that neither gains from going second. The measured loop is the iteration's
// time; the counters give both per operation and their ratio for this run.
template <class Measured, class Baseline>
void TimeAgainstBaseline(benchmark::State& state, Measured measured, Baseline baseline,
                         const PairedCounters& counters) {
  using Clock = std::chrono::steady_clock;
  Clock::duration measured_time{}, baseline_time{};
  bool measured_first = true;
  for (auto _ : state) {
    Clock::duration m, b;
    if (measured_first) {
      m = measured();
      b = baseline();
    } else {
      b = baseline();
      m = measured();
    }
    measured_first = !measured_first;
    measured_time += m;
    baseline_time += b;
    state.SetIterationTime(std::chrono::duration<double>(m).count());
  }
  const double per = static_cast<double>(state.iterations()) * counters.operations * counters.unitSeconds;
  state.counters[counters.measured] = std::chrono::duration<double>(measured_time).count() / per;
  state.counters[counters.baseline] = std::chrono::duration<double>(baseline_time).count() / per;
  state.counters[counters.ratio] =
      static_cast<double>(measured_time.count()) / static_cast<double>(baseline_time.count());
}

}  // namespace bench_support
