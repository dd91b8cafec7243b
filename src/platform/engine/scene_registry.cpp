/*
 * Keeps scenes sorted by build index and finds them by linear scan. Register can shift or
 * reallocate the vector, so a pointer from Find holds only until the next Register.
 */
#include "platform/engine/scene_registry.h"

#include <algorithm>

namespace engine {

void SceneRegistry::Register(int index, std::string name, Builder build) {
  // Either match is enough: registering (2, "A") over (2, "B") and (5, "A") removes both.
  std::erase_if(entries_, [&](const Entry& e) { return e.index == index || e.name == name; });
  entries_.push_back({index, std::move(name), std::move(build)});
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.index < b.index; });
}

const SceneRegistry::Entry* SceneRegistry::Find(std::string_view name) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  return it == entries_.end() ? nullptr : &*it;
}

const SceneRegistry::Entry* SceneRegistry::Find(int index) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.index == index; });
  return it == entries_.end() ? nullptr : &*it;
}

}  // namespace engine
