#include "platform/engine/routine_scheduler.h"

#include <algorithm>
#include <limits>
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
  e.stopped = false;
  RoutinePromise& p = e.root.promise();
  p.clock = &time_;
  p.filing.slot = slot;
  ++active_;
  LinkOwner(slot);
  // Started by another routine's first segment, it files before the routine that started it. (During a
  // frame's run, the frame list is checked for order as a whole once the run is over.)
  if (starting_ > 0 && !draining_) frame_list_unordered_ = true;
  const RoutineHandle handle = HandleOf(slot);
  ++starting_;
  Resume({e.root, e.order});
  --starting_;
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
  if (entry.stopped) return;
  entry.stopped = true;
  --active_;
}

// A coroutine's wait kind is None exactly while its code runs: every wait it is filed under has a kind.
inline void RoutineScheduler::Resume(Waiter waiter) {
  RoutinePromise& p = waiter.leaf.promise();
  const std::uint32_t slot = p.filing.slot;
  p.wait.kind = RoutineWait::Kind::None;
  waiter.leaf.resume();
  AfterResume(slot);
}

inline void RoutineScheduler::AfterResume(std::uint32_t slot) {
  const Entry& e = entries_[slot];
  if (e.stopped || e.root.done())
    Finish(slot);
  else
    File(slot);
}

inline void RoutineScheduler::FileIn(std::vector<Waiter>& waiters, std::uint8_t list, Waiter waiter,
                                     RoutinePromise& leaf) {
  leaf.filing.place = PlaceOf(list, waiters.size());
  waiters.push_back(waiter);
}

// Files a routine that has just begun a wait under the queue its wait belongs to.
inline void RoutineScheduler::File(std::uint32_t slot) {
  Entry& e = entries_[slot];
  const Waiter waiter{Leaf(e.root), e.order};
  RoutinePromise& p = waiter.leaf.promise();
  p.filing.frame = e.timer_frame = time_.frameCount;
  switch (p.wait.kind) {
    case RoutineWait::Kind::ScaledSeconds:
      p.filing.place = PlaceOf(kScaledTimer, 0);
      scaled_timers_.Push({p.wait.until, slot});
      break;
    case RoutineWait::Kind::RealtimeSeconds:
      p.filing.place = PlaceOf(kRealtimeTimer, 0);
      realtime_timers_.Push({p.wait.until, slot});
      break;
    case RoutineWait::Kind::Until:
      FileIn(polled_, kPolled, waiter, p);
      break;
    default:  // NextFrame, or an awaiter of some other kind: look again next frame
      p.wait.kind = RoutineWait::Kind::NextFrame;
      FileIn(frame_list_, kFrameList, waiter, p);
      break;
  }
}

// Takes a waiting routine out of wherever it is filed.
void RoutineScheduler::Unfile(RoutineFiling& filing) {
  switch (ListAt(filing.place)) {
    case kFrameList:
      frame_list_[IndexAt(filing.place)].leaf = {};
      break;
    case kPolled:
      polled_[IndexAt(filing.place)].leaf = {};
      break;
    case kScaledTimer:
      scaled_timers_.Remove(filing.slot);
      break;
    case kRealtimeTimer:
      realtime_timers_.Remove(filing.slot);
      break;
    default:  // woken for this frame: its turn finds that it has left its slot
      break;
  }
  filing.place = PlaceOf(kNowhere, 0);
}

void RoutineScheduler::Finish(std::uint32_t slot) {
  Entry& e = entries_[slot];
  const Routine::Handle root = std::exchange(e.root, {});
  MarkStopped(e);
  UnlinkOwner(slot);
  // Destroying the frame runs the destructors of its locals, which may start or stop routines: the entry
  // already reads as finished, and its slot is freed only afterwards.
  root.destroy();
  Entry& freed = entries_[slot];
  freed.order = 0;
  freed.owner = nullptr;
  ++freed.generation;
  free_slots_.push_back(slot);
}

// Moves the timers whose deadline has come to the woken list, except those whose wait began in this very
// frame. Only the entries are read: the routines' frames are touched when their turn comes.
void RoutineScheduler::TakeDue(RoutineTimerQueue& queue, double now) {
  queue.TakeDue(now + kTimeEpsilon, [&](const RoutineTimerQueue::Timer& t) {
    const Entry& e = entries_[static_cast<std::size_t>(t.slot)];
    if (e.timer_frame >= time_.frameCount) return false;
    woken_.push_back({e.order, t.slot});
    return true;
  });
}

// Drops the emptied waiters of the frame list, brings the rest into start order and files them again under
// their new positions.
void RoutineScheduler::PutFrameListInOrder() {
  const auto by_order = [](const Waiter& a, const Waiter& b) { return a.order < b.order; };
  std::erase_if(frame_list_, [](const Waiter& w) { return !w.leaf; });
  std::sort(frame_list_.begin(), frame_list_.end(), by_order);
  for (std::size_t i = 0; i < frame_list_.size(); ++i)
    frame_list_[i].leaf.promise().filing.place = PlaceOf(kFrameList, i);
}

// How many waiters at the head of the frame list are due without a look at the frame their wait began in.
std::size_t RoutineScheduler::DueWithoutCheck(std::uint64_t now) {
  if (settled_frame_ < now && !frame_list_unordered_) return settled_;
  // The waiters kept by the last frame's run did not note that frame: they do now, so that each can be
  // checked.
  for (std::size_t i = 0; i < settled_; ++i)
    if (const Waiter& w = frame_list_[i]; w.leaf) w.leaf.promise().filing.frame = settled_frame_;
  if (frame_list_unordered_) {
    PutFrameListInOrder();
    frame_list_unordered_ = false;
  }
  return 0;
}

// Resumes a woken routine: a timer that is due, or a condition, checked now, in its turn. A woken routine
// that has been stopped meanwhile has left its slot, perhaps to a later one.
inline void RoutineScheduler::Wake(const Woken& woken) {
  const auto slot = static_cast<std::uint32_t>(woken.slot);
  const auto stopped = [&] { return entries_[slot].order != woken.order; };
  if (stopped()) return;
  const Waiter waiter{Leaf(entries_[slot].root), woken.order};
  RoutinePromise& p = waiter.leaf.promise();
  if (p.wait.kind == RoutineWait::Kind::Until) {
    const bool holds = p.filing.frame < time_.frameCount && (*p.wait.condition)();
    if (stopped()) return;  // the condition stopped its own routine
    if (!holds) {
      FileIn(polled_, kPolled, waiter, p);
      return;
    }
  }
  Resume(waiter);
}

// Resumes the frame list's routines whose wait is over, taking the woken ones in their turns between them.
void RoutineScheduler::DrainFrameList(std::uint64_t now) {
  FrameListRun run{.now = now, .unchecked = DueWithoutCheck(now), .drained = frame_list_.size()};
  for (const Woken& woken : woken_) {
    if (run.next < run.drained) ResumeFrameListBefore(woken.order, run);
    Wake(woken);
  }
  ResumeFrameListBefore(std::numeric_limits<std::uint64_t>::max(), run);
  CloseFrameList(run.kept, run.drained, now);
}

// Resumes the frame list's routines up to the start order `before`. A routine that waits another frame keeps
// its place, moved up over the places that others left.
void RoutineScheduler::ResumeFrameListBefore(std::uint64_t before, FrameListRun& run) {
  const std::uint64_t now = run.now;
  std::size_t kept = run.kept;
  const auto keep = [&](const Waiter& waiter, RoutinePromise& p, std::size_t at) {
    if (kept != at) {
      frame_list_[kept] = waiter;
      p.filing.place = PlaceOf(kFrameList, kept);
    }
    ++kept;
  };
  std::size_t i = run.next;
  // Resuming may add to the list and move it: each waiter is read through the list again.
  for (; i < run.drained; ++i) {
    const Waiter waiter = frame_list_[i];
    if (waiter.order >= before) break;
    if (!waiter.leaf) continue;
    RoutinePromise& p = waiter.leaf.promise();
    if (i >= run.unchecked && p.filing.frame >= now) {  // its wait began in this very frame
      keep(waiter, p, i);
      continue;
    }
    const std::uint32_t slot = p.filing.slot;
    // Only a started routine's own frame surely outlives the resume: an awaited routine that ends is
    // destroyed by the routine awaiting it, which goes on in the same resume.
    const bool outermost = !p.parent;
    p.wait.kind = RoutineWait::Kind::None;
    waiter.leaf.resume();
    // Waiting a frame again, and not stopped meanwhile (which would have marked its filing).
    if (outermost && p.wait.kind == RoutineWait::Kind::NextFrame && p.filing.place == PlaceOf(kFrameList, i))
      keep(waiter, p, i);
    else
      AfterResume(slot);
  }
  run.next = i;
  run.kept = kept;
}

// Moves the routines filed during the run up behind the kept ones. The kept ones are in start order, and so,
// usually, are those filed during the run, started later.
void RoutineScheduler::CloseFrameList(std::size_t kept, std::size_t drained, std::uint64_t now) {
  const std::size_t added = frame_list_.size() - drained;
  if (kept != drained) {
    for (std::size_t k = 0; k < added; ++k) {
      const Waiter waiter = frame_list_[drained + k];
      frame_list_[kept + k] = waiter;
      if (waiter.leaf) waiter.leaf.promise().filing.place = PlaceOf(kFrameList, kept + k);
    }
    frame_list_.resize(kept + added);
  }
  const auto by_order = [](const Waiter& a, const Waiter& b) { return a.order < b.order; };
  const auto first_added = frame_list_.begin() + static_cast<std::ptrdiff_t>(kept);
  if (added > 0 && ((kept > 0 && by_order(*first_added, *(first_added - 1))) ||
                    !std::is_sorted(first_added, frame_list_.end(), by_order)))
    frame_list_unordered_ = true;
  settled_ = frame_list_.size();
  settled_frame_ = now;
}

void RoutineScheduler::ResumeReady() {
  const std::uint64_t now = time_.frameCount;
  // The polled conditions and due timers are few: they are gathered apart, in start order, and taken in
  // their turns between the frame list's routines.
  for (const Waiter& w : polled_) {
    if (!w.leaf) continue;
    RoutineFiling& filing = w.leaf.promise().filing;
    filing.place = PlaceOf(kWoken, 0);
    woken_.push_back({w.order, filing.slot});
  }
  polled_.clear();
  TakeDue(scaled_timers_, time_.time);
  TakeDue(realtime_timers_, time_.realtimeSinceStartup);
  const auto by_order = [](const Woken& a, const Woken& b) { return a.order < b.order; };
  if (!std::is_sorted(woken_.begin(), woken_.end(), by_order))
    std::sort(woken_.begin(), woken_.end(), by_order);
  // A routine resumed earlier in the frame may stop a later one, or make its condition hold.
  draining_ = true;
  DrainFrameList(now);
  draining_ = false;
  woken_.clear();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  const std::uint32_t slot = SlotOf(handle);
  if (slot == kNoSlot) return;
  Entry& e = entries_[slot];
  if (e.stopped) return;
  MarkStopped(e);
  RoutinePromise& leaf = Leaf(e.root).promise();
  if (leaf.wait.kind == RoutineWait::Kind::None) {
    // Its code is running: it ends when that returns.
    e.root.promise().filing.place = PlaceOf(kStoppedWhileRunning, 0);
    return;
  }
  Unfile(leaf.filing);
  Finish(slot);
}

void RoutineScheduler::StopAll(const Component* owner) {
  const auto first = [&] {
    const auto it = by_owner_.find(owner);
    return it == by_owner_.end() ? kNoSlot : it->second.first;
  };
  // Stopping a routine destroys its frame, which may start or stop others: only the routines started before
  // this call are stopped, and the walk goes on from the next one if that is still there, or else from the
  // owner's first again.
  const std::uint64_t started_before = last_order_;
  for (std::uint32_t s = first(); s != kNoSlot;) {
    const Entry& e = entries_[s];
    const std::uint32_t next = e.owner_next;
    if (!e.root || e.stopped || e.order > started_before) {
      s = next;
      continue;
    }
    const RoutineHandle next_handle = next == kNoSlot ? RoutineHandle{} : HandleOf(next);
    Stop(HandleOf(s));
    if (next == kNoSlot) break;  // routines that joined the owner meanwhile were started after this call
    s = SlotOf(next_handle) != kNoSlot && entries_[next].owner == owner ? next : first();
  }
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
