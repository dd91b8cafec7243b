#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace adsdk::detail {

// The part of an ad that the ad object and the network's worker share (held by shared_ptr on both sides,
// so an ad object may be destroyed while its notifications are still queued).
//
// Handlers run on the worker without the lock held, so a handler may call back into its own ad. Destroy()
// and SetHandlers() wait until a handler of this ad running on another thread has returned; called from
// inside that handler they do not wait. After either returns, no handler that was replaced or cleared
// runs again.
template <class Handlers, class State>
class AdCore {
 public:
  using Call = std::function<void()>;

  // On the worker: `step(state, handlers)` runs under the lock and returns the handler call to make (or an
  // empty Call). Skipped entirely once the ad is destroyed.
  template <class Step>
  void Deliver(Step&& step) {
    Call call;
    {
      std::lock_guard lock(mutex_);
      if (destroyed_) return;
      call = step(state_, handlers_);
      if (!call) return;
      running_on_ = std::this_thread::get_id();
    }
    call();
    call = nullptr;  // the handler's captures die before Destroy() may return
    {
      std::lock_guard lock(mutex_);
      running_on_ = std::thread::id{};
    }
    handler_done_.notify_all();
  }

  // `act(state)` runs under the lock unless the ad is destroyed; returns whether it ran.
  template <class F>
  bool Act(F&& act) {
    std::lock_guard lock(mutex_);
    if (destroyed_) return false;
    act(state_);
    return true;
  }

  void SetHandlers(Handlers handlers) {
    std::unique_lock lock(mutex_);
    if (destroyed_) return;
    WaitOutHandler(lock);
    std::swap(handlers_, handlers);
    lock.unlock();
    // The replaced handlers (and what they captured) are released here, outside the lock.
  }

  // Marks the ad destroyed; `on_destroy` runs once, under the lock (the network forgets the ad there).
  template <class OnDestroy>
  void Destroy(OnDestroy&& on_destroy) {
    Handlers old_handlers;
    State old_state;
    {
      std::unique_lock lock(mutex_);
      if (!destroyed_) {
        destroyed_ = true;
        on_destroy();
        std::swap(handlers_, old_handlers);
        std::swap(state_, old_state);
      }
      WaitOutHandler(lock);
    }
  }

 private:
  void WaitOutHandler(std::unique_lock<std::mutex>& lock) {
    const auto self = std::this_thread::get_id();
    handler_done_.wait(lock, [&] { return running_on_ == std::thread::id{} || running_on_ == self; });
  }

  std::mutex mutex_;
  std::condition_variable handler_done_;
  bool destroyed_ = false;
  std::thread::id running_on_;
  Handlers handlers_;
  State state_;
};

// A call of `handler` with `args`, or an empty call when no handler is set.
template <class Handler, class... Args>
std::function<void()> Bind(const Handler& handler, Args... args) {
  if (!handler) return {};
  return [handler, args...] { handler(args...); };
}

}  // namespace adsdk::detail
