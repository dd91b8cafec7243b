#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Jobs that other threads (ads SDK, analytics) hand to the frame loop. Post from any thread; the frame loop
// runs them in posting order at step 2 of the frame.
class MainThreadQueue {
 public:
  using Job = std::function<void()>;

  void Post(Job job);
  // Runs the jobs posted before this call (while holding, those released before it); jobs they post run in
  // the next frame. Returns how many ran.
  std::size_t RunPending();
  std::size_t PendingCount() const;

  // While holding, a posted job waits for the next Release before RunPending takes it. The runtime releases
  // at a fixed point of its frame, once the services have settled, so the frame a job runs in never depends
  // on how fast another thread posted it (a check answered during a scene load runs in the next frame, not
  // in this one or that one by chance).
  void Hold(bool hold);
  // Everything posted so far may run.
  void Release();

 private:
  mutable std::mutex mutex_;
  std::vector<Job> jobs_;
  bool holding_ = false;
  std::size_t released_ = 0;  // while holding: how many of the first jobs may run
};

}  // namespace engine
