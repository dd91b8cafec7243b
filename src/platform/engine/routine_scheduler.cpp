#include "platform/engine/routine_scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Frame times are sums of binary fractions (1/60 s): allow for rounding when a deadline lands on a frame.
constexpr double kTimeEpsilon = 1e-9;

RoutineWait MakeWait(RoutineWait::Kind kind, double until, std::uint64_t frame) {
  RoutineWait wait;
  wait.kind = kind;
  wait.until = until;
  wait.frame = frame;
  return wait;
}
}  // namespace

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> parent) noexcept {
  auto h = child.handle();
  h.promise().parent = parent;
  h.promise().scheduler = parent.promise().scheduler;
  parent.promise().wait =
      MakeWait(RoutineWait::Kind::Child, 0, parent.promise().scheduler->time().frameCount);
  parent.promise().wait.child = h;
  return h;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  const Time& t = h.promise().scheduler->time();
  h.promise().wait = MakeWait(RoutineWait::Kind::ScaledSeconds, t.time + seconds, t.frameCount);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  const Time& t = h.promise().scheduler->time();
  h.promise().wait =
      MakeWait(RoutineWait::Kind::RealtimeSeconds, t.realtimeSinceStartup + seconds, t.frameCount);
}

void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  h.promise().wait = MakeWait(RoutineWait::Kind::NextFrame, 0, h.promise().scheduler->time().frameCount);
}

void WaitUntil::await_suspend(std::coroutine_handle<RoutinePromise> h) {
  h.promise().wait = MakeWait(RoutineWait::Kind::Until, 0, h.promise().scheduler->time().frameCount);
  h.promise().wait.condition = std::move(condition);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e->root) e->root.destroy();
}

RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine) {
  if (routine.done()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = ++next_id_;
  entry->owner = owner;
  entry->root = routine.Release();
  entry->root.promise().scheduler = this;
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  Resume(e);
  const RoutineHandle handle{e.id};
  if (!e.root) return {};
  return handle;
}

void RoutineScheduler::Resume(Entry& entry) {
  auto leaf = entry.root;
  while (leaf.promise().wait.kind == RoutineWait::Kind::Child) leaf = leaf.promise().wait.child;
  leaf.promise().wait = {};
  ++entry.running;
  leaf.resume();
  --entry.running;
  if (entry.running == 0 && (entry.stopped || entry.root.done())) Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry) {
  if (entry.root) entry.root.destroy();
  entry.root = {};
  entry.stopped = true;
}

bool RoutineScheduler::Ready(const RoutineWait& wait) const {
  using Kind = RoutineWait::Kind;
  if (wait.kind == Kind::None) return true;
  if (time_.frameCount <= wait.frame) return false;
  switch (wait.kind) {
    case Kind::ScaledSeconds:
      return time_.time + kTimeEpsilon >= wait.until;
    case Kind::RealtimeSeconds:
      return time_.realtimeSinceStartup + kTimeEpsilon >= wait.until;
    case Kind::NextFrame:
      return true;
    case Kind::Until:
      return wait.condition();
    default:
      return false;
  }
}

void RoutineScheduler::ResumeReady() {
  ++resuming_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (!e.root || e.stopped || e.running > 0) continue;
    auto leaf = e.root;
    while (leaf.promise().wait.kind == RoutineWait::Kind::Child) leaf = leaf.promise().wait.child;
    if (Ready(leaf.promise().wait)) Resume(e);
  }
  --resuming_;
  Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& e : entries_) {
    if (e->id != handle.id) continue;
    e->stopped = true;
    if (e->running == 0) Finish(*e);
  }
  Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_) {
    if (e->owner != owner || !e->root) continue;
    e->stopped = true;
    if (e->running == 0) Finish(*e);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (resuming_ > 0) return;  // entries are being walked by index; ResumeReady compacts when it is done
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->root && e->running == 0; });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->id == handle.id && e->root && !e->stopped; });
}

std::size_t RoutineScheduler::CountFor(const Component* owner) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
    return e->owner == owner && e->root && !e->stopped;
  }));
}

std::size_t RoutineScheduler::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->root && !e->stopped; }));
}

}  // namespace engine
