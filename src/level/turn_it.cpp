#include "level/turn_it.h"

#include <cmath>

#include "platform/ui/shown.h"

namespace {

// A delay that is not a finite number of seconds (or is negative) is no delay.
double DelayOf(float seconds) {
  return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
  // A copy: showing or hiding one may run code that changes the list.
  const auto targets = objects;
  for (const auto& object : targets) ui::SetShown(object, shown);
}

}  // namespace

void TurnIt::OnEnable() {
  StopDelays();
  if (TurnItOffOnEnable) {
    if (DelayOf(offtimer) != 0)
      off_delay_ = StartCoroutine(TurnItOffAfterDelay());
    else
      TurnitOff();
  }
  if (TurnItOnOnEnable) {
    if (DelayOf(ontimer) != 0)
      on_delay_ = StartCoroutine(TurnItOnAfterDelay());
    else
      TurnitOn();
  }
}

void TurnIt::OnDisable() {
  StopDelays();
  if (!TurnItOnOnDisable) return;
  // A hidden object runs no timed sequence: when the object itself is going away, the list shows at once.
  if (DelayOf(ontimer) != 0 && gameObject().activeInHierarchy())
    on_delay_ = StartCoroutine(TurnItOnAfterDelay());
  else
    TurnitOn();
}

void TurnIt::TurnitOff() {
  ShowAll(TurnItOff, false);
}

void TurnIt::TurnitOn() {
  ShowAll(TurnItOn, true);
}

engine::Routine TurnIt::TurnItOffAfterDelay() {
  co_await engine::WaitForSeconds(DelayOf(offtimer));
  TurnitOff();
}

engine::Routine TurnIt::TurnItOnAfterDelay() {
  co_await engine::WaitForSeconds(DelayOf(ontimer));
  TurnitOn();
}

void TurnIt::StopDelays() {
  StopCoroutine(off_delay_);
  StopCoroutine(on_delay_);
  off_delay_ = on_delay_ = {};
}
