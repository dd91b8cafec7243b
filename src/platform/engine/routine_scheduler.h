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
// routines waiting a frame in a list that each frame drains in place, and only WaitUntil conditions are
// polled. The routines a frame wakes resume in the order they were started.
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
    Routine::Handle root;
    std::uint64_t order = 0;  // start order, unique for the scheduler's life; 0 while the slot is free
    const Component* owner = nullptr;
    std::uint32_t generation = 0;  // bumped when the slot is freed, so that old handles go stale
    std::uint32_t owner_prev = kNoSlot;
    std::uint32_t owner_next = kNoSlot;
    bool stopped = false;
    // Frame in which its timed wait began, read when its timer is due without touching the routine's frame.
    std::uint64_t timer_frame = 0;
  };
  // A waiting routine in one of the lists: the coroutine to resume (the innermost of a chain of awaited
  // routines) and its start order. Stopping a routine empties its waiter in place, so that positions, which
  // the routines' filings record, stay put.
  struct Waiter {
    Routine::Handle leaf;
    std::uint64_t order = 0;
  };
  // A routine woken for this frame, named by its slot and start order: stopping it frees the slot (and a
  // later start may take it), which its turn tells by the order.
  struct Woken {
    std::uint64_t order = 0;
    std::uint64_t slot = 0;  // a whole word, like `order`: no padding to copy
  };
  // Where a waiting routine is filed (the low bits of RoutineFiling::place; its position in the list above
  // them): the frame list, the polled list, a timer queue, or the woken list (polled routines, while the
  // frame that checks them runs). A started routine stopped while its code runs is marked so on its own
  // filing, which its resume reads back.
  enum List : std::uint8_t {
    kNowhere,
    kFrameList,
    kPolled,
    kWoken,
    kScaledTimer,
    kRealtimeTimer,
    kStoppedWhileRunning
  };
  static constexpr int kListBits = 3;
  static constexpr std::uint32_t PlaceOf(std::uint8_t list, std::size_t index) {
    return static_cast<std::uint32_t>(index << kListBits) | list;
  }
  static constexpr std::uint8_t ListAt(std::uint32_t place) { return place & ((1u << kListBits) - 1); }
  static constexpr std::size_t IndexAt(std::uint32_t place) { return place >> kListBits; }

  struct OwnerRoutines {
    std::uint32_t first = kNoSlot;
    std::uint32_t last = kNoSlot;
  };

  RoutineHandle HandleOf(std::uint32_t slot) const;
  std::uint32_t SlotOf(RoutineHandle handle) const;  // kNoSlot unless the handle's routine is live
  void LinkOwner(std::uint32_t slot);
  void UnlinkOwner(std::uint32_t slot);
  void MarkStopped(Entry& entry);
  void Resume(Waiter waiter);
  void AfterResume(std::uint32_t slot);
  void File(std::uint32_t slot);
  void FileIn(std::vector<Waiter>& waiters, std::uint8_t list, Waiter waiter, RoutinePromise& leaf);
  void Unfile(RoutineFiling& filing);
  void Finish(std::uint32_t slot);
  void TakeDue(RoutineTimerQueue& queue, double now);
  void PutFrameListInOrder();
  std::size_t DueWithoutCheck(std::uint64_t now);
  // Where a frame's run through the frame list has got to.
  struct FrameListRun {
    std::uint64_t now = 0;
    std::size_t unchecked = 0;  // waiters before this one are due without a look at their wait's frame
    std::size_t drained = 0;    // the list's length when the run began: those after were filed during it
    std::size_t next = 0;       // the next waiter to look at
    std::size_t kept = 0;       // how many waiters are kept for the next frame, at the head of the list
  };
  void DrainFrameList(std::uint64_t now);
  void ResumeFrameListBefore(std::uint64_t before, FrameListRun& run);
  void CloseFrameList(std::size_t kept, std::size_t drained, std::uint64_t now);
  void Wake(const Woken& woken);

  const Time& time_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_slots_;
  std::unordered_map<const Component*, OwnerRoutines> by_owner_;
  RoutineTimerQueue scaled_timers_;
  RoutineTimerQueue realtime_timers_;
  // NextFrame waits. A frame drains the list in place: a routine that waits another frame keeps its place,
  // and routines filed meanwhile are added at the end.
  std::vector<Waiter> frame_list_;
  // The first `settled_` waiters of the frame list were filed while the routines of frame `settled_frame_`
  // ran, and so are due in any later frame; those after them were filed since, in frames of their own.
  std::size_t settled_ = 0;
  std::uint64_t settled_frame_ = 0;
  bool frame_list_unordered_ = false;  // set when a waiter may have joined the frame list out of start order
  bool draining_ = false;              // while a frame's routines run
  int starting_ = 0;                   // how many starts are running their routine's first segment
  std::vector<Waiter> polled_;         // WaitUntil waits
  // A frame's polled and timed waiters, in start order: gathered before the frame's routines run, and left
  // as it is while they do.
  std::vector<Woken> woken_;
  std::uint64_t last_order_ = 0;
  std::size_t active_ = 0;
};

}  // namespace engine
