/*
 * Passes jobs between threads through a mutex-guarded vector that RunPending takes whole.
 */
#include "platform/engine/main_thread_queue.h"

namespace engine {

void MainThreadQueue::Post(Job job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
}

std::size_t MainThreadQueue::RunPending() {
  std::vector<Job> batch;
  {
    // The lock covers only the swap, so a running job can call Post without deadlocking.
    std::lock_guard lock(mutex_);
    batch.swap(jobs_);
  }
  for (auto& job : batch) job();
  return batch.size();
}

std::size_t MainThreadQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

}  // namespace engine
