/*
 * Keeps an object's place in the tree and its own flags, while the engine is told of each change
 * that may wake, hide or move components.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

// Children go first, then components, so a component's destructor never sees a half-gone hierarchy.
GameObject::~GameObject() {
  children_.clear();
  components_.clear();
}

void GameObject::SetActive(bool value) {
  if (active_self_ == value) return;
  // Must be read before the flag changes, because the engine compares old and new state.
  const bool was = activeInHierarchy();
  active_self_ = value;
  engine_.OnActiveChanged(*this, was);
}

// Inactive children count too. Names may repeat: for "panel/ok", a first "panel" without "ok" does
// not end the search, and the next "panel" is tried.
GameObject* GameObject::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->name() != head) continue;
    if (slash == std::string_view::npos) return child.get();
    if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::size_t GameObject::siblingIndex() const {
  // A root gives 0, the same as a first child.
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void GameObject::SetParent(GameObject* new_parent) {
  if (new_parent == parent_) return;
  for (GameObject* p = new_parent; p; p = p->parent_)
    if (p == this) return;  // would make the object its own ancestor
  engine_.Reparent(*this, new_parent);
}

GameObject& GameObject::CreateChild(std::string name) {
  return engine_.CreateObject(std::move(name), this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, unsigned hooks) {
  // Owner, hooks and list entry must be in place before the engine is told, since Awake may run
  // inside that call and look up its siblings.
  component->owner_ = this;
  component->hooks_ = hooks;
  Component& c = *component;
  components_.push_back(std::move(component));
  engine_.OnComponentAttached(c);
}


}  // namespace engine
