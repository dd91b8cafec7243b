#include "platform/engine/routine_scheduler.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {
namespace {
// Frame times are sums of binary fractions (1/60 s): allow for rounding when a deadline lands on a frame.
constexpr double kTimeEpsilon = 1e-9;

Routine::Handle Leaf(Routine::Handle root) {
  while (root.promise().wait.kind == RoutineWait::Kind::Child) root = root.promise().wait.child;
  return root;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (auto root = std::exchange(entries_[i].root, {})) root.destroy();
}

RoutineHandle RoutineScheduler::HandleOf(std::uint32_t slot) const {
  return {(std::uint64_t{entries_[slot].generation} << 32) | (std::uint64_t{slot} + 1)};
}

std::uint32_t RoutineScheduler::SlotOf(RoutineHandle handle) const {
  if (!handle) return kNoSlot;
  const auto slot = static_cast<std::uint32_t>((handle.id & 0xffffffffu) - 1);
  if (slot >= entries_.size()) return kNoSlot;
  const Entry& e = entries_[slot];
  if (e.generation != static_cast<std::uint32_t>(handle.id >> 32) || !e.root) return kNoSlot;
  return slot;
}

inline bool RoutineScheduler::Waiting(const Waiter& waiter) const {
  return entries_[static_cast<std::size_t>(waiter.slot)].filed == waiter.order;
}

RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine) {
  if (routine.done()) return {};
  std::uint32_t slot;
  if (free_slots_.empty()) {
    slot = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    slot = free_slots_.back();
    free_slots_.pop_back();
  }
  Entry& e = entries_[slot];
  e.order = ++last_order_;
  e.owner = owner;
  e.root = routine.Release();
  e.root.promise().clock = &time_;
  e.stopped = false;
  e.filed = 0;
  ++active_;
  LinkOwner(slot);
  const RoutineHandle handle = HandleOf(slot);
  Resume(slot, e.root.promise());
  return SlotOf(handle) == kNoSlot ? RoutineHandle{} : handle;
}

void RoutineScheduler::LinkOwner(std::uint32_t slot) {
  Entry& e = entries_[slot];
  auto [it, inserted] = by_owner_.try_emplace(e.owner, OwnerRoutines{slot, slot});
  e.owner_next = kNoSlot;
  e.owner_prev = inserted ? kNoSlot : it->second.last;
  if (!inserted) {
    entries_[it->second.last].owner_next = slot;
    it->second.last = slot;
  }
}

void RoutineScheduler::UnlinkOwner(std::uint32_t slot) {
  Entry& e = entries_[slot];
  auto it = by_owner_.find(e.owner);
  if (e.owner_prev == kNoSlot)
    it->second.first = e.owner_next;
  else
    entries_[e.owner_prev].owner_next = e.owner_next;
  if (e.owner_next == kNoSlot)
    it->second.last = e.owner_prev;
  else
    entries_[e.owner_next].owner_prev = e.owner_prev;
  if (it->second.first == kNoSlot) by_owner_.erase(it);
  e.owner_prev = e.owner_next = kNoSlot;
}

void RoutineScheduler::MarkStopped(Entry& entry) {
  entry.filed = 0;
  if (entry.stopped) return;
  entry.stopped = true;
  --active_;
}

inline void RoutineScheduler::Resume(std::uint32_t slot, RoutinePromise& leaf) {
  if (leaf.wait.kind == RoutineWait::Kind::Until) leaf.condition = nullptr;
  leaf.wait.kind = RoutineWait::Kind::None;
  entries_[slot].filed = 0;
  Routine::Handle::from_promise(leaf).resume();
  const Entry& e = entries_[slot];
  if (e.stopped || e.root.done())
    Finish(slot);
  else
    File(slot);
}

// Files a suspended routine under the queue its wait belongs to.
inline void RoutineScheduler::File(std::uint32_t slot) {
  Entry& e = entries_[slot];
  const RoutineWait& wait = Leaf(e.root).promise().wait;
  e.wait_frame = wait.frame;
  e.filed = e.order;
  switch (wait.kind) {
    case RoutineWait::Kind::ScaledSeconds:
      scaled_timers_.Push({wait.until, slot});
      break;
    case RoutineWait::Kind::RealtimeSeconds:
      realtime_timers_.Push({wait.until, slot});
      break;
    case RoutineWait::Kind::Until:
      polled_.push_back({e.order, slot});
      break;
    default:  // NextFrame, or an awaiter of some other kind: look again next frame
      next_frame_.push_back({e.order, slot});
      break;
  }
}

void RoutineScheduler::Finish(std::uint32_t slot) {
  Entry& e = entries_[slot];
  const Routine::Handle root = std::exchange(e.root, {});
  MarkStopped(e);
  UnlinkOwner(slot);
  scaled_timers_.Remove(slot);
  realtime_timers_.Remove(slot);
  // Destroying the frame runs the destructors of its locals, which may start or stop routines: the entry
  // already reads as finished, and its slot is freed only afterwards.
  root.destroy();
  Entry& freed = entries_[slot];
  freed.order = 0;
  freed.owner = nullptr;
  ++freed.generation;
  free_slots_.push_back(slot);
}

// Moves the timers whose deadline has come to `due`, except those whose wait began in this very frame.
void RoutineScheduler::TakeDue(RoutineTimerQueue& queue, double now, std::vector<Waiter>& due) {
  queue.TakeDue(now + kTimeEpsilon, [&](const RoutineTimerQueue::Timer& t) {
    const Entry& e = entries_[static_cast<std::size_t>(t.slot)];
    if (e.wait_frame >= time_.frameCount) return false;
    due.push_back({e.order, t.slot});
    return true;
  });
}

// Brings the routines due this frame into start order. The frame list (the head) is usually in order
// already; the others (polled conditions, timers) are few, so they are sorted apart and merged in.
void RoutineScheduler::Order(std::vector<Waiter>& due, std::size_t head) {
  const auto by_order = [](const Waiter& a, const Waiter& b) { return a.order < b.order; };
  const auto sort = [&](auto first, auto last) {
    if (!std::is_sorted(first, last, by_order)) std::sort(first, last, by_order);
  };
  const auto mid = due.begin() + static_cast<std::ptrdiff_t>(head);
  sort(due.begin(), mid);
  sort(mid, due.end());
  if (mid == due.begin() || mid == due.end() || !by_order(*mid, *(mid - 1))) return;
  merged_.clear();
  std::merge(due.begin(), mid, mid, due.end(), std::back_inserter(merged_), by_order);
  due.swap(merged_);
}

void RoutineScheduler::ResumeReady() {
  const std::uint64_t now = time_.frameCount;
  // The frame list becomes the due list; routines filed during this frame (before the routines' turn) are
  // met in it and filed again.
  std::vector<Waiter> due = std::exchange(next_frame_, std::move(due_buffer_));
  next_frame_.clear();
  const std::size_t head = due.size();
  due.insert(due.end(), polled_.begin(), polled_.end());
  polled_.clear();
  TakeDue(scaled_timers_, time_.time, due);
  TakeDue(realtime_timers_, time_.realtimeSinceStartup, due);
  Order(due, head);

  // A routine resumed earlier in the frame may stop a later one, or make its condition hold.
  for (const Waiter& w : due) {
    if (!Waiting(w)) continue;
    const auto slot = static_cast<std::uint32_t>(w.slot);
    if (entries_[slot].wait_frame >= now) {
      File(slot);
      continue;
    }
    RoutinePromise& leaf = Leaf(entries_[slot].root).promise();
    if (leaf.wait.kind == RoutineWait::Kind::Until) {
      const bool holds = leaf.condition();
      if (!Waiting(w)) continue;  // the condition stopped its own routine
      if (!holds) {
        polled_.push_back(w);
        continue;
      }
    }
    Resume(slot, leaf);
  }
  due.clear();
  due_buffer_ = std::move(due);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  const std::uint32_t slot = SlotOf(handle);
  if (slot == kNoSlot) return;
  Entry& e = entries_[slot];
  const bool waiting = e.filed != 0;  // otherwise its code is running: it ends when that returns
  MarkStopped(e);
  if (waiting) Finish(slot);
}

void RoutineScheduler::StopAll(const Component* owner) {
  auto it = by_owner_.find(owner);
  if (it == by_owner_.end()) return;
  // Stopping a routine destroys its frame, which may start or stop others: gather the handles first.
  std::vector<RoutineHandle> handles;
  for (std::uint32_t s = it->second.first; s != kNoSlot; s = entries_[s].owner_next)
    if (entries_[s].root && !entries_[s].stopped) handles.push_back(HandleOf(s));
  for (RoutineHandle h : handles) Stop(h);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const std::uint32_t slot = SlotOf(handle);
  return slot != kNoSlot && !entries_[slot].stopped;
}

std::size_t RoutineScheduler::CountFor(const Component* owner) const {
  auto it = by_owner_.find(owner);
  if (it == by_owner_.end()) return 0;
  std::size_t count = 0;
  for (std::uint32_t s = it->second.first; s != kNoSlot; s = entries_[s].owner_next)
    if (entries_[s].root && !entries_[s].stopped) ++count;
  return count;
}

}  // namespace engine
