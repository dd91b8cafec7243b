/*
 * Turns an object's place in the scene tree into a path of sibling indexes, and walks such a path
 * back down to the object.
 */
#include "platform/engine/input_recorder.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/engine/engine.h"

namespace engine {
namespace {

// The index of `object` in `siblings`.
template <class List>
std::size_t IndexIn(const List& siblings, const GameObject& object) {
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (&*siblings[i] == &object) return i;
  // Not found gives one past the last index, which FindObjectAtPath rejects while the list is
  // unchanged.
  return siblings.size();
}

}  // namespace

std::string ObjectPath(const Engine& engine, const GameObject& object) {
  std::vector<std::size_t> steps;
  const GameObject* at = &object;
  // Climbing yields the deepest index first, so the loop below reads the steps backwards: {2, 0}
  // under root 3 becomes "3/0/2".
  for (; at->parent(); at = at->parent()) steps.push_back(IndexIn(at->parent()->children(), *at));
  std::string path = std::to_string(IndexIn(engine.roots(), *at));
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    path += '/';
    path += std::to_string(*it);
  }
  return path;
}

GameObject* FindObjectAtPath(const Engine& engine, std::string_view path) {
  GameObject* at = nullptr;
  bool first = true;
  while (!path.empty()) {
    const std::size_t slash = std::min(path.find('/'), path.size());
    std::size_t index = 0;
    const auto [end, ec] = std::from_chars(path.data(), path.data() + slash, index);
    // The whole segment must be a number that fits: "3//1" and "3x" both give nullptr.
    if (ec != std::errc() || end != path.data() + slash) return nullptr;
    if (first) {
      const std::vector<GameObject*> roots = engine.roots();
      if (index >= roots.size()) return nullptr;
      at = roots[index];
      first = false;
    } else {
      if (index >= at->childCount()) return nullptr;
      at = at->GetChild(index);
    }
    path.remove_prefix(slash < path.size() ? slash + 1 : slash);
  }
  return at;
}

}  // namespace engine
