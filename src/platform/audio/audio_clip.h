#pragma once

#include <string>

namespace engine {

// A named sound asset. The frontend decides how a name sounds; the game only passes clips around.
struct AudioClip {
  std::string name;
  double length = 1.0;  // seconds
  bool empty() const { return name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
