#include "platform/engine/routine_timer_queue.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <random>

#include <gtest/gtest.h>

namespace {

using engine::RoutineTimerQueue;

// Pushes, pops, removals and takes of due timers in random order against a map of the same timers: every
// pop must give the earliest deadline left, and a removed or taken slot must never come out.
TEST(RoutineTimerQueue, PopsTheEarliestDeadlineThroughPushesRemovalsAndTakes) {
  std::mt19937 rng(7);
  RoutineTimerQueue queue;
  std::map<std::uint64_t, double> queued;  // slot -> deadline
  constexpr std::uint64_t kSlots = 64;
  for (int step = 0; step < 20000; ++step) {
    const std::uint64_t slot = rng() % kSlots;
    // Pushes weigh the most, so that the queue stays full enough for few of its timers to be due at once.
    switch (rng() % 6) {
      case 0:
      case 1:
      case 2:
        if (!queued.count(slot)) {
          // Few distinct deadlines, so that ties are common.
          const double until = static_cast<double>(rng() % 16) / 4.0;
          queue.Push({until, slot});
          queued[slot] = until;
        }
        break;
      case 3:
        queue.Remove(slot);
        queued.erase(slot);
        break;
      case 4: {
        // Takes the due timers of even slots and leaves the others queued.
        const double limit = static_cast<double>(rng() % 16) / 4.0;
        queue.TakeDue(limit, [&](const RoutineTimerQueue::Timer& t) {
          EXPECT_LE(t.until, limit);
          EXPECT_EQ(t.until, queued[t.slot]);
          return t.slot % 2 == 0;
        });
        for (auto it = queued.begin(); it != queued.end();)
          it = it->second <= limit && it->first % 2 == 0 ? queued.erase(it) : std::next(it);
        break;
      }
      default:
        if (queue.empty()) break;
        const RoutineTimerQueue::Timer t = queue.Pop();
        ASSERT_TRUE(queued.count(t.slot)) << "slot " << t.slot << " was not queued";
        EXPECT_EQ(t.until, queued[t.slot]);
        for (const auto& [other, until] : queued) ASSERT_LE(t.until, until) << "step " << step;
        queued.erase(t.slot);
    }
    ASSERT_EQ(queue.size(), queued.size());
    ASSERT_EQ(queue.Contains(slot), queued.count(slot) == 1);
  }
}

}  // namespace
