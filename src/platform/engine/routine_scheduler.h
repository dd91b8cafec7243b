#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/engine/time.h"

namespace engine {

class Component;

// Owns the running routines and resumes those whose wait is over (frame step 6). Each routine belongs to the
// behaviour that started it and stops with it.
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
  std::size_t size() const;
  const Time& time() const { return time_; }

 private:
  struct Entry {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    Routine::Handle root;
    bool stopped = false;
    int running = 0;  // > 0 while this routine's code is on the call stack
  };
  bool Ready(const RoutineWait& wait) const;
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  void Compact();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t next_id_ = 0;
  int resuming_ = 0;
};

}  // namespace engine
