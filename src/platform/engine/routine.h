#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/time.h"

namespace engine {

struct RoutinePromise;

// What a suspended routine waits for: a plain value, written by the awaiter and read by the scheduler to
// file the routine under the right queue.
struct RoutineWait {
  enum class Kind : std::uint8_t { None, ScaledSeconds, RealtimeSeconds, NextFrame, Until, Child };
  Kind kind = Kind::None;
  double until = 0;                             // deadline for the two timed kinds
  std::coroutine_handle<RoutinePromise> child;  // for Child: the routine being awaited
  // For Until: the condition, kept by the WaitUntil awaiter, which lives in the routine's frame while it
  // waits.
  const std::function<bool()>* condition = nullptr;
};

// Where the scheduler has filed a waiting routine, so that stopping it takes it out at once. Written and read
// by the scheduler only.
struct RoutineFiling {
  // Frame in which the wait began, where the scheduler cannot tell otherwise; a wait ends in a later frame at
  // the earliest.
  std::uint64_t frame = 0;
  std::uint32_t slot = 0;   // the scheduler slot of the started routine this one runs in
  std::uint32_t place = 0;  // which list or queue, and where in it, in one word that is written at once
};

// A timed sequence: a coroutine that co_awaits WaitForSeconds, WaitForSecondsRealtime, NextFrame, WaitUntil
// or another Routine (which runs to its end first). Started with Behaviour::StartCoroutine, which runs it at
// once up to its first wait; the frame loop resumes it once its wait is over.
class [[nodiscard]] Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it (at once, up to its first wait) and continues when it has finished.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() && noexcept;

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return child.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept;
  void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && noexcept {
  return ChildAwaiter{std::move(*this)};
}

struct RoutinePromise {
  RoutineWait wait;
  std::coroutine_handle<RoutinePromise> parent;  // set while this routine runs as another one's child
  const Time* clock = nullptr;                   // the frame clock of the scheduler that runs it
  RoutineFiling filing;

  // Only the fields the kind uses are written: `until` for the timed kinds, `child` for Child, `condition`
  // for Until.
  void SetWait(RoutineWait::Kind kind) { wait.kind = kind; }

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
      auto parent = self.promise().parent;
      if (!parent) return std::noop_coroutine();
      parent.promise().wait = RoutineWait{};
      return parent;
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  // A routine that throws is a programming error in game code: stop the game loudly.
  void unhandled_exception() { std::terminate(); }
};

inline std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> parent) noexcept {
  auto h = child.handle();
  h.promise().parent = parent;
  h.promise().clock = parent.promise().clock;
  h.promise().filing.slot = parent.promise().filing.slot;
  parent.promise().SetWait(RoutineWait::Kind::Child);
  parent.promise().wait.child = h;
  return h;
}

// Shared base of the timed waits: they all record what they wait for in the awaiting routine's promise.
struct WaitAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (so a near-zero time scale all but freezes it).
struct WaitForSeconds : WaitAwaiter {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    RoutinePromise& p = h.promise();
    p.SetWait(RoutineWait::Kind::ScaledSeconds);
    p.wait.until = p.clock->time + seconds;
  }
};

// Waits `seconds` of unscaled time.
struct WaitForSecondsRealtime : WaitAwaiter {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    RoutinePromise& p = h.promise();
    p.SetWait(RoutineWait::Kind::RealtimeSeconds);
    p.wait.until = p.clock->realtimeSinceStartup + seconds;
  }
};

// Waits until the next frame.
struct NextFrame : WaitAwaiter {
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    h.promise().SetWait(RoutineWait::Kind::NextFrame);
  }
};

// Continues at once when the condition already holds; otherwise checks it once per frame.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) {
    h.promise().SetWait(RoutineWait::Kind::Until);
    h.promise().wait.condition = &condition;
  }
  void await_resume() const noexcept {}
};

// Identifies a started routine so it can be stopped. Empty when the start was refused.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
