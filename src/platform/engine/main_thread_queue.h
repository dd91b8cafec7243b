#pragma once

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
  // Runs the jobs posted before this call; jobs they post run in the next frame. Returns how many ran.
  std::size_t RunPending();
  std::size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Job> jobs_;
};

}  // namespace engine
