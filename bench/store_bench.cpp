// The profile's cost on the frame loop, measured against the same writes into a plain std::map in the same
// benchmark ("vs_map" is the ratio of the two for this run): a frame's writes handed to the writer thread at
// the end of the frame (what the frame loop pays), and the same writes until they are on disk (what a
// console answer or a quit waits for).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_util.h"  // tests/: the temporary folder

namespace {

using Clock = std::chrono::steady_clock;

// Where the profile lives: 0 ":memory:", 1 a file shared with other connections, 2 an exclusive file.
std::unique_ptr<store::ProfileStore> OpenProfile(benchmark::State& state, const store::testing::TempDir& dir,
                                                 engine::Log& log) {
  const auto where = state.range(1);
  auto profile =
      store::ProfileStore::Open(where == 0 ? ":memory:" : (dir.path() / "profile.sqlite3").string(), log,
                                where == 2 ? store::Locking::kExclusive : store::Locking::kShared);
  if (profile->persistent() != (where != 0)) state.SkipWithError("the profile did not open as asked");
  return profile;
}

// Arguments: writes per frame, and where the profile lives. `durable`: the frame waits for its writes to be
// on disk, instead of handing them over.
void FrameWritesAgainstAMap(benchmark::State& state, bool durable) {
  const auto writes = static_cast<int>(state.range(0));
  store::testing::TempDir dir;
  engine::Log log;
  auto profile = OpenProfile(state, dir, log);
  if (state.error_occurred()) return;
  std::map<std::string, store::Value, std::less<>> map;
  std::vector<std::string> keys;
  for (int i = 0; i < writes; ++i) keys.push_back("Weapons" + std::to_string(i));

  Clock::duration store_time{}, map_time{};
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    const Clock::time_point start = Clock::now();
    for (const std::string& key : keys) profile->SetInt(key, frame);
    if (durable) {
      profile->Commit();
    } else {
      profile->CommitInBackground();
    }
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

void BM_FrameWritesAgainstAMap(benchmark::State& state) {
  FrameWritesAgainstAMap(state, /*durable=*/false);
}

void BM_WritesUntilDurableAgainstAMap(benchmark::State& state) {
  FrameWritesAgainstAMap(state, /*durable=*/true);
}

BENCHMARK(BM_FrameWritesAgainstAMap)
    ->ArgNames({"writes", "where"})
    ->ArgsProduct({{1, 8, 64}, {0, 1, 2}})
    ->UseManualTime();
BENCHMARK(BM_WritesUntilDurableAgainstAMap)
    ->ArgNames({"writes", "where"})
    ->ArgsProduct({{1, 8, 64}, {1, 2}})
    ->UseManualTime();

}  // namespace
