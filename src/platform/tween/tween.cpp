#include "platform/tween/tween.h"

#include <algorithm>
#include <utility>

#include "platform/engine/engine.h"

namespace tween {

void Tween::Begin(float duration, std::function<void()> on_complete) {
  onComplete = std::move(on_complete);
  elapsed_ = 0;
  // !(d > 0) also catches a duration that is not a number: nothing to divide by, so the run ends now.
  if (!(duration > 0)) {
    duration_ = 0;
    Complete();
    return;
  }
  duration_ = duration;
  SetEnabled(true);
  Apply(0);
}

void Tween::Update() {
  const engine::Time& time = engine().time();
  const double step =
      ignoreTimeScale ? std::min(time.unscaledDeltaTime, time.maximumDeltaTime) : time.deltaTime;
  elapsed_ += static_cast<float>(step);
  if (elapsed_ >= duration_) {
    Complete();
    return;
  }
  Apply(elapsed_ / duration_);
}

void Tween::Complete() {
  elapsed_ = duration_;
  Apply(1);
  SetEnabled(false);
  // The callback may start the next run on this very component.
  auto callback = std::exchange(onComplete, nullptr);
  if (callback) callback();
}

void Tween::Kill() {
  onComplete = nullptr;
  SetEnabled(false);
}

}  // namespace tween
