#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace engine {

class Collider;
struct Collision;
class Engine;
class GameObject;
class Transform;

// Per-frame notifications a component type overrides. The frame loop calls a notification only on the
// components whose type overrides it, so an empty hook costs nothing per frame.
enum Hook : unsigned {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookStart = 1u << 3,
};

// Something attached to a game object. The engine calls its notifications at fixed moments:
//   Awake      once, when its object is first active in the hierarchy (even while the component is disabled)
//   OnEnable   each time it becomes enabled on an object active in the hierarchy (after Awake the first time)
//   Start      once, just before its first Update, only while enabled
//   Update / FixedUpdate / LateUpdate   every frame / fixed step / frame after Update, while enabled
//   OnDisable  when it stops being enabled or its object stops being active, and before OnDestroy
//   OnDestroy  when it (or its object) is destroyed, at the end of the frame
// Notifications are public so the engine can tell which ones a type overrides.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;

  // Components without an enabled flag are always enabled; Behaviour adds the flag.
  virtual bool enabled() const { return true; }
  // Enabled, and its object active in the hierarchy: it is receiving notifications.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  unsigned hooks() const { return hooks_; }

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  unsigned hooks_ = 0;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool destroy_pending_ = false;
  int list_index_[3] = {-1, -1, -1};  // place in the engine's Update / FixedUpdate / LateUpdate lists
};

// A component with an enabled flag that can run routines.
class Behaviour : public Component {
 public:
  bool enabled() const override { return enabled_; }
  void SetEnabled(bool value);

  // Runs the routine at once up to its first wait. Refused (and logged) when the object is inactive.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 private:
  bool enabled_ = true;
};

// Which per-frame notifications T overrides, found from the types of its member functions.
template <class T>
constexpr unsigned HooksOf() {
  unsigned mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) mask |= kHookStart;
  return mask;
}

}  // namespace engine
