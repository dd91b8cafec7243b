#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

// Sleeping routines ordered by wake time: a binary min-heap of deadlines, each naming the scheduler slot of
// the routine it wakes. It remembers where each slot sits, so a stopped routine leaves it at once
// (O(log n)) instead of lingering until a deadline that, at a near-frozen time scale, may never come.
class RoutineTimerQueue {
 public:
  struct Timer {
    double until = 0;  // deadline on the queue's clock
    std::uint64_t slot = 0;
  };

  bool empty() const { return heap_.empty(); }
  std::size_t size() const { return heap_.size(); }
  // The earliest deadline; the queue must not be empty.
  const Timer& top() const { return heap_.front(); }
  bool Contains(std::uint64_t slot) const { return slot < position_.size() && position_[slot] != kAbsent; }

  // A slot is queued at most once at a time.
  void Push(const Timer& timer);
  Timer Pop();
  // Takes the slot's timer out; nothing happens when the slot has none.
  void Remove(std::uint64_t slot);

  // Offers each timer whose deadline is at most `limit` to `take`, which returns whether it takes it out
  // (a timer it leaves stays queued). When many are due at once, as when many routines wake every frame,
  // the queue is filtered and rebuilt in one pass instead of popping them one by one.
  template <class Take>
  void TakeDue(double limit, Take&& take);

 private:
  static constexpr std::uint32_t kAbsent = std::numeric_limits<std::uint32_t>::max();
  void Place(std::size_t index, const Timer& timer);
  void SiftUp(std::size_t index, Timer timer);
  void SiftDown(std::size_t index, Timer timer);
  void RemoveAt(std::size_t index);
  std::size_t CountDue(double limit, std::size_t enough);
  void Rebuild();

  std::vector<Timer> heap_;
  std::vector<std::uint32_t> position_;  // by slot: index in heap_, or kAbsent
  std::vector<Timer> left_;              // timers offered but left, while popping
  std::vector<std::size_t> pending_;     // for CountDue, kept so that a frame does not allocate
};

// Pushing sits on a frame's hot path (every timed wait), so it is inline.
inline void RoutineTimerQueue::Place(std::size_t index, const Timer& timer) {
  heap_[index] = timer;
  position_[timer.slot] = static_cast<std::uint32_t>(index);
}

inline void RoutineTimerQueue::SiftUp(std::size_t index, Timer timer) {
  while (index > 0) {
    const std::size_t parent = (index - 1) / 2;
    if (heap_[parent].until <= timer.until) break;
    Place(index, heap_[parent]);
    index = parent;
  }
  Place(index, timer);
}

inline void RoutineTimerQueue::Push(const Timer& timer) {
  if (timer.slot >= position_.size()) position_.resize(timer.slot + 1, kAbsent);
  assert(position_[timer.slot] == kAbsent);
  heap_.emplace_back();
  SiftUp(heap_.size() - 1, timer);
}

template <class Take>
void RoutineTimerQueue::TakeDue(double limit, Take&& take) {
  if (heap_.empty() || heap_.front().until > limit) return;
  if (CountDue(limit, heap_.size() / 4) >= heap_.size() / 4) {
    std::size_t kept = 0;
    for (const Timer& t : heap_) {
      if (t.until <= limit && take(t))
        position_[t.slot] = kAbsent;
      else
        heap_[kept++] = t;
    }
    heap_.resize(kept);
    Rebuild();
    return;
  }
  while (!heap_.empty() && heap_.front().until <= limit) {
    const Timer t = Pop();
    if (!take(t)) left_.push_back(t);
  }
  for (const Timer& t : left_) Push(t);
  left_.clear();
}

}  // namespace engine
