// The profile's cost on the frame loop: a frame's writes and the end-of-frame Commit(), measured against the
// same writes into a plain std::map in the same benchmark. "vs_map" is the ratio of the two for this run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_util.h"  // tests/: the temporary folder

namespace {

using Clock = std::chrono::steady_clock;

// Arguments: writes per frame, and 1 for the profile on disk or 0 for ":memory:".
void BM_FrameWritesAgainstAMap(benchmark::State& state) {
  const auto writes = static_cast<int>(state.range(0));
  const bool on_disk = state.range(1) != 0;
  store::testing::TempDir dir;
  engine::Log log;
  auto profile =
      store::ProfileStore::Open(on_disk ? (dir.path() / "profile.sqlite3").string() : ":memory:", log);
  if (profile->persistent() != on_disk) {
    state.SkipWithError("the profile did not open as asked");
    return;
  }
  std::map<std::string, store::Value, std::less<>> map;
  std::vector<std::string> keys;
  for (int i = 0; i < writes; ++i) keys.push_back("Weapons" + std::to_string(i));

  Clock::duration store_time{}, map_time{};
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    const Clock::time_point start = Clock::now();
    for (const std::string& key : keys) profile->SetInt(key, frame);
    profile->Commit();
    const Clock::time_point stored = Clock::now();
    for (const std::string& key : keys) map.insert_or_assign(key, store::Value(frame));
    benchmark::DoNotOptimize(map);
    const Clock::time_point mapped = Clock::now();
    store_time += stored - start;
    map_time += mapped - stored;
    state.SetIterationTime(std::chrono::duration<double>(stored - start).count());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["store_ns"] = std::chrono::duration<double, std::nano>(store_time).count() / frames;
  state.counters["map_ns"] = std::chrono::duration<double, std::nano>(map_time).count() / frames;
  state.counters["vs_map"] = static_cast<double>(store_time.count()) / static_cast<double>(map_time.count());
}

BENCHMARK(BM_FrameWritesAgainstAMap)
    ->ArgNames({"writes", "on_disk"})
    ->ArgsProduct({{1, 8, 64}, {0, 1}})
    ->UseManualTime();

}  // namespace
