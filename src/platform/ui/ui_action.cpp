/*
 * Turns interface gestures into queued input actions, and replays recorded ones by the same route.
 * Each public poster pairs a verb with a small handler and hands both to one template, which
 * records the event if a recorder listens and then queues the handler. Replay finds the target by
 * its recorded path and goes through that template too, so live and replayed input act at the same
 * point of the frame.
 */
#include "platform/ui/ui_action.h"

#include "platform/engine/engine.h"
#include "platform/joystick/touch_joystick.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/widgets.h"

namespace ui {
namespace {

template <class T, class Act>
void Post(engine::Engine& engine, const char* verb, T* target, glm::vec2 value, Act act) {
  if (!target) return;
  // Recorded when posted, not when run: the path is taken while the target still exists, and the
  // entry stays even if the action later does nothing.
  if (engine::InputRecorder* recorder = engine.inputRecorder())
    recorder->Record({verb, engine::ObjectPath(engine, target->gameObject()), value, 0});
  // The action outlives this call, so it holds a Ref and tests it when it runs.
  engine.PostInputAction([ref = engine::Ref<T>(target), value, act] {
    if (ref) act(*ref, value);
  });
}

void Press(Button& b, glm::vec2) {
  b.Press();
}
void Release(Button& b, glm::vec2) {
  b.Release();
}
void Click(Button& b, glm::vec2) {
  b.Click();
}
void Tap(Button& b, glm::vec2) {
  // A refused press ends the tap. Click checks the button again, so a press or release action that
  // disables it stops the click.
  if (!b.Press()) return;
  b.Release();
  b.Click();
}
void Slide(Slider& s, glm::vec2 v) {
  s.SetValue(v.x);
}
// The limit is applied here, not in the record: at scroll 80 with a reach of 100, 50 pixels
// records 50 but stops at 100.
void Scroll(ScrollList& l, glm::vec2 v) {
  ScrollBy(l, v.x);
}
void Deflect(joystick::TouchJoystick& j, glm::vec2 v) {
  j.Deflect(v);
}
void Centre(joystick::TouchJoystick& j, glm::vec2) {
  j.Centre();
}

template <class T>
bool Again(engine::Engine& engine, const engine::InputEvent& e, const char* verb,
           void (*act)(T&, glm::vec2)) {
  engine::GameObject* object = engine::FindObjectAtPath(engine, e.target);
  T* target = object ? object->GetComponent<T>() : nullptr;
  if (!target) return false;
  // Posting again means a recorder listening during a replay records the event anew.
  Post(engine, verb, target, e.value, act);
  return true;
}

}  // namespace

void PostPress(engine::Engine& engine, Button* button) {
  Post(engine, "press", button, {}, Press);
}
void PostRelease(engine::Engine& engine, Button* button) {
  Post(engine, "release", button, {}, Release);
}
void PostClick(engine::Engine& engine, Button* button) {
  Post(engine, "click", button, {}, Click);
}
void PostTap(engine::Engine& engine, Button* button) {
  Post(engine, "tap", button, {}, Tap);
}
void PostSlide(engine::Engine& engine, Slider* slider, float value) {
  Post(engine, "slide", slider, {value, 0}, Slide);
}
void PostScroll(engine::Engine& engine, ScrollList* list, float pixels) {
  Post(engine, "scroll", list, {pixels, 0}, Scroll);
}
void PostDeflect(engine::Engine& engine, joystick::TouchJoystick* stick, glm::vec2 deflection) {
  Post(engine, "deflect", stick, deflection, Deflect);
}
void PostCentre(engine::Engine& engine, joystick::TouchJoystick* stick) {
  Post(engine, "centre", stick, {}, Centre);
}

// These verbs must match the posters' strings. True means queued, not that the control responded.
bool PostRecorded(engine::Engine& engine, const engine::InputEvent& e) {
  if (e.verb == "press") return Again(engine, e, "press", Press);
  if (e.verb == "release") return Again(engine, e, "release", Release);
  if (e.verb == "click") return Again(engine, e, "click", Click);
  if (e.verb == "tap") return Again(engine, e, "tap", Tap);
  if (e.verb == "slide") return Again(engine, e, "slide", Slide);
  if (e.verb == "scroll") return Again(engine, e, "scroll", Scroll);
  if (e.verb == "deflect") return Again(engine, e, "deflect", Deflect);
  if (e.verb == "centre") return Again(engine, e, "centre", Centre);
  return false;
}

}  // namespace ui
