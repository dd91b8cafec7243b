#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace engine {

void ObjectList::Add(std::unique_ptr<GameObject> object) {
  // Gaps are closed here too when they outnumber the objects, so a list nobody reads stays bounded.
  if (gaps_ > 0 && gaps_ * 2 >= items_.size()) CloseGaps();
  object->slot_ = items_.size();
  items_.push_back(std::move(object));
}

std::unique_ptr<GameObject> ObjectList::Take(GameObject& object) {
  const std::size_t slot = object.slot_;
  if (slot >= items_.size() || items_[slot].get() != &object) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(items_[slot]);
  if (slot + 1 == items_.size())
    items_.pop_back();
  else
    ++gaps_;
  return owned;
}

void ObjectList::CloseGaps() const {
  std::erase(items_, nullptr);
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->slot_ = i;
  gaps_ = 0;
}

void ObjectList::Clear() {
  items_.clear();
  gaps_ = 0;
}

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

// Children go first, then components, so a component's destructor never sees a half-gone hierarchy.
GameObject::~GameObject() {
  children_.Clear();
  components_.clear();
}

void GameObject::SetActive(bool value) {
  if (active_self_ == value) return;
  // Must be read before the flag changes, because the engine compares old and new state.
  const bool was = activeInHierarchy();
  active_self_ = value;
  engine_.OnActiveChanged(*this, was);
}

GameObject* GameObject::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : children_.items()) {
    if (child->name() != head) continue;
    if (slash == std::string_view::npos) return child.get();
    if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::size_t GameObject::siblingIndex() const {
  if (!parent_) return 0;
  parent_->children_.items();  // closes gaps, so the slot is the index
  return slot_;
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
