#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tween {

// A change of an object's transform over time, as a component of that object: it advances in Update by the
// frame's scaled time (so it pauses with the time scale and stops with its object), puts the end value when
// its time is up, calls its completion callback and disables itself. A run whose duration is 0 or less (or
// not a number) completes at once. Each kind of tween has one component per object, reused by the next run,
// so starting a new run of the same kind replaces the old one (whose callback is then never called).
class Tween : public engine::Behaviour {
 public:
  // Runs on unscaled time instead (an interface that must move over a frozen world).
  bool ignoreTimeScale = false;
  std::function<void()> onComplete;

  void Update() override;
  // Puts the end value at once and calls the callback.
  void Complete();
  // Stops where it is, without the callback.
  void Kill();
  bool playing() const { return enabled(); }
  float duration() const { return duration_; }
  float elapsed() const { return elapsed_; }

 protected:
  // Starts a run (called by the starters once the run's values are in place).
  void Begin(float duration, std::function<void()> on_complete);
  // Shows the state at `progress` of the run's time (0..1, before easing).
  virtual void Apply(float progress) = 0;

 private:
  float duration_ = 0;
  float elapsed_ = 0;
};

// The tween of kind T on `object`: the one it already has, or a new one.
template <class T>
T& TweenOf(engine::GameObject& object) {
  if (T* existing = object.GetComponent<T>()) return *existing;
  return object.AddComponent<T>();
}

}  // namespace tween
