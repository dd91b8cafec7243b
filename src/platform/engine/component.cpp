/*
 * Forwards a component's lookups to its owning object, and a behaviour's enabled changes and
 * routines to the engine. The owner must be set before any of these calls, since it is
 * dereferenced unchecked.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace engine {

Transform& Component::transform() const {
  return owner_->transform();
}
Engine& Component::engine() const {
  return owner_->engine();
}
const std::string& Component::name() const {
  return owner_->name();
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Stored before the engine is told, so enabled() already gives the new value there.
  enabled_ = value;
  engine().OnEnabledChanged(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  // Only the object's state counts: a disabled behaviour on an active object can still start
  // routines.
  if (!gameObject().activeInHierarchy()) {
    engine().log().Write("StartCoroutine refused: the object '" + name() + "' is inactive");
    return {};
  }
  return engine().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
  engine().routines().Stop(handle);
}
void Behaviour::StopAllCoroutines() {
  engine().routines().StopAll(this);
}

}  // namespace engine
