/*
 * Gathers posted jobs under a mutex and runs them in batches on the thread that calls RunPending.
 */
#include "platform/engine/main_thread_queue.h"

#include <iterator>

namespace engine {

void MainThreadQueue::Post(Job job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
}

std::size_t MainThreadQueue::RunPending() {
  std::vector<Job> batch;
  {
    std::lock_guard lock(mutex_);
    if (!holding_) {
      batch.swap(jobs_);
    } else {
      const auto end = jobs_.begin() + static_cast<std::ptrdiff_t>(released_);
      batch.assign(std::make_move_iterator(jobs_.begin()), std::make_move_iterator(end));
      jobs_.erase(jobs_.begin(), end);
      released_ = 0;
    }
  }
  // The lock is released by now, so a job can call Post without deadlock.
  for (auto& job : batch) job();
  return batch.size();
}

std::size_t MainThreadQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void MainThreadQueue::Hold(bool hold) {
  std::lock_guard lock(mutex_);
  holding_ = hold;
  // A stale count could exceed the jobs left and put RunPending's end past them.
  released_ = 0;
}

void MainThreadQueue::Release() {
  std::lock_guard lock(mutex_);
  released_ = jobs_.size();
}

}  // namespace engine
