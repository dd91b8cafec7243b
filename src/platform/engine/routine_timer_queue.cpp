#include "platform/engine/routine_timer_queue.h"

namespace engine {

void RoutineTimerQueue::SiftDown(std::size_t index, Timer timer) {
  const std::size_t count = heap_.size();
  for (;;) {
    std::size_t child = 2 * index + 1;
    if (child >= count) break;
    if (child + 1 < count && heap_[child + 1].until < heap_[child].until) ++child;
    if (timer.until <= heap_[child].until) break;
    Place(index, heap_[child]);
    index = child;
  }
  Place(index, timer);
}

void RoutineTimerQueue::RemoveAt(std::size_t index) {
  position_[heap_[index].slot] = kAbsent;
  const Timer last = heap_.back();
  heap_.pop_back();
  if (index == heap_.size()) return;
  // The last timer fills the hole; it may belong above or below it.
  if (index > 0 && last.until < heap_[(index - 1) / 2].until)
    SiftUp(index, last);
  else
    SiftDown(index, last);
}

RoutineTimerQueue::Timer RoutineTimerQueue::Pop() {
  const Timer first = heap_.front();
  RemoveAt(0);
  return first;
}

// The due timers form a subtree at the top of the heap: counts them, stopping once there are `enough`.
std::size_t RoutineTimerQueue::CountDue(double limit, std::size_t enough) {
  std::size_t count = 0;
  pending_.assign(1, 0);
  while (!pending_.empty() && count < enough) {
    const std::size_t i = pending_.back();
    pending_.pop_back();
    if (i >= heap_.size() || heap_[i].until > limit) continue;
    ++count;
    pending_.push_back(2 * i + 1);
    pending_.push_back(2 * i + 2);
  }
  return count;
}

void RoutineTimerQueue::Rebuild() {
  for (std::size_t i = 0; i < heap_.size(); ++i) position_[heap_[i].slot] = static_cast<std::uint32_t>(i);
  for (std::size_t i = heap_.size() / 2; i-- > 0;) SiftDown(i, heap_[i]);
}

void RoutineTimerQueue::Remove(std::uint64_t slot) {
  if (Contains(slot)) RemoveAt(position_[slot]);
}

}  // namespace engine
