#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace engine {

class Engine;
class GameObject;

// The ordered objects one parent (or the scene) owns. Taking an object out leaves a gap that is closed the
// next time the list is read, so destroying many siblings in one frame costs one pass over the list instead
// of one pass per object. Every read sees the list without gaps.
class ObjectList {
 public:
  ObjectList() = default;
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;

  const std::vector<std::unique_ptr<GameObject>>& items() const {
    if (gaps_ > 0) CloseGaps();
    return items_;
  }
  std::size_t size() const { return items_.size() - gaps_; }
  void Add(std::unique_ptr<GameObject> object);
  // Takes the object out, or answers nullptr when it is not in this list.
  std::unique_ptr<GameObject> Take(GameObject& object);
  // Takes out, in order, every object for which `doomed` answers true.
  template <class Pred>
  std::vector<std::unique_ptr<GameObject>> TakeIf(Pred doomed);
  void Clear();

 private:
  void CloseGaps() const;

  mutable std::vector<std::unique_ptr<GameObject>> items_;  // a taken object leaves nullptr until closed
  mutable std::size_t gaps_ = 0;
};

// A scene object: name, tag, active-self flag, parent, ordered children, transform and components.
// Active in the hierarchy means itself and every ancestor are active. Objects are created through
// Engine::CreateObject (or CreateChild here) and removed through Engine::Destroy.
class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_self_ && (!parent_ || parent_->activeInHierarchy()); }
  // Shows or hides the object; components get OnEnable / OnDisable as their state changes.
  void SetActive(bool value);

  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  // The child at `index`, or nullptr when there is none.
  GameObject* GetChild(std::size_t index) const {
    return index < children_.size() ? children_.items()[index].get() : nullptr;
  }
  // A direct child by name, or a descendant by a path of names ("panel/ok").
  GameObject* Find(std::string_view path) const;
  std::size_t siblingIndex() const;
  // Moves the object under `new_parent` (nullptr: a root of the current scene), keeping its local transform.
  void SetParent(GameObject* new_parent);
  GameObject& CreateChild(std::string name);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }

  // Adds a component; on an object active in the hierarchy it wakes (and is enabled) at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_.items(); }

  bool destroyPending() const { return destroy_pending_; }
  bool persistent() const { return persistent_; }

 private:
  friend class Engine;
  friend class ObjectList;
  void AttachComponent(std::unique_ptr<Component> component, unsigned hooks);

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_self_ = true;
  bool destroy_pending_ = false;
  bool persistent_ = false;
  GameObject* parent_ = nullptr;
  std::size_t slot_ = 0;  // place in the list that owns it (its parent's children or the scene's roots)
  ObjectList children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from engine::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  AttachComponent(std::move(component), HooksOf<T>());
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_.items())
    if (T* t = child->GetComponentInChildren<T>(include_inactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> found;
  if (!include_inactive && !activeInHierarchy()) return found;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  for (const auto& child : children_.items()) {
    auto more = child->GetComponentsInChildren<T>(include_inactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

template <class Pred>
std::vector<std::unique_ptr<GameObject>> ObjectList::TakeIf(Pred doomed) {
  std::vector<std::unique_ptr<GameObject>> taken;
  if (gaps_ > 0) CloseGaps();
  for (auto& object : items_)
    if (doomed(*object)) taken.push_back(std::move(object));
  gaps_ += taken.size();
  return taken;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
