#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/engine/routine_timer_queue.h"
#include "platform/engine/time.h"

namespace engine {

class Component;

// Owns the running routines and resumes those whose wait is over (frame step 6). Each routine belongs to the
// behaviour that started it and stops with it.
//
// A frame touches only the routines it wakes: sleepers wait in two timer queues (scaled and real time),
// routines waiting a frame in a list that each frame drains, and only WaitUntil conditions are polled. The
// routines a frame wakes resume in the order they were started.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. The handle is empty when it already finished.
  RoutineHandle Start(const Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  void ResumeReady();

  bool IsRunning(RoutineHandle handle) const;
  std::size_t CountFor(const Component* owner) const;
  std::size_t size() const { return active_; }
  const Time& time() const { return time_; }

 private:
  static constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

  // Entries live in reusable slots; anything that can run game code (a resume, a condition, destroying a
  // routine's frame) may start routines and grow `entries_`, so references are taken again afterwards.
  struct Entry {
    std::uint64_t order = 0;       // start order, unique for the scheduler's life; 0 while the slot is free
    std::uint32_t generation = 0;  // bumped when the slot is freed, so that old handles go stale
    const Component* owner = nullptr;
    Routine::Handle root;
    bool stopped = false;
    // `order` while the routine waits in a queue or list; 0 while its code runs (or it has ended).
    std::uint64_t filed = 0;
    std::uint64_t wait_frame = 0;  // frame in which its current wait began
    std::uint32_t owner_prev = kNoSlot;
    std::uint32_t owner_next = kNoSlot;
  };
  // A routine filed under the per-frame lists or due this frame. Stopping or resuming a routine leaves its
  // waiter behind: a waiter is current only while its entry is filed under the same `order`.
  struct Waiter {
    std::uint64_t order = 0;
    std::uint64_t slot = 0;  // a whole word, like `order`: waiters are copied as two words, with no padding
  };

  struct OwnerRoutines {
    std::uint32_t first = kNoSlot;
    std::uint32_t last = kNoSlot;
  };

  RoutineHandle HandleOf(std::uint32_t slot) const;
  std::uint32_t SlotOf(RoutineHandle handle) const;  // kNoSlot unless the handle's routine is live
  bool Waiting(const Waiter& waiter) const;
  void LinkOwner(std::uint32_t slot);
  void UnlinkOwner(std::uint32_t slot);
  void MarkStopped(Entry& entry);
  void Resume(std::uint32_t slot, RoutinePromise& leaf);
  void File(std::uint32_t slot);
  void Finish(std::uint32_t slot);
  void TakeDue(RoutineTimerQueue& queue, double now, std::vector<Waiter>& due);
  void Order(std::vector<Waiter>& due, std::size_t head);

  const Time& time_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_slots_;
  std::unordered_map<const Component*, OwnerRoutines> by_owner_;
  RoutineTimerQueue scaled_timers_;
  RoutineTimerQueue realtime_timers_;
  std::vector<Waiter> next_frame_;  // NextFrame waits
  std::vector<Waiter> polled_;      // WaitUntil waits
  std::vector<Waiter> due_buffer_;  // kept between frames so that a frame does not allocate
  std::vector<Waiter> merged_;      // likewise, for ordering a frame's due routines
  std::uint64_t last_order_ = 0;
  std::size_t active_ = 0;
};

}  // namespace engine
