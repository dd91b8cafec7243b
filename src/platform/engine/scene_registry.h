#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// The game's scenes by build index and name. A scene is a builder that creates its objects.
class SceneRegistry {
 public:
  using Builder = std::function<void(Engine&)>;
  struct Entry {
    int index;
    std::string name;
    Builder build;
  };

  // Replaces an entry with the same index or name.
  void Register(int index, std::string name, Builder build);
  const Entry* Find(std::string_view name) const;
  const Entry* Find(int index) const;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
