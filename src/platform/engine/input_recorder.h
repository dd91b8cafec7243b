#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class Engine;
class GameObject;

// Something the frontend did to the game besides the input it queues: a click or a drag on the interface,
// an answer to an ad, the window going to the background. A recording keeps these so that a replay can do
// them again at the same moment.
struct InputEvent {
  std::string verb;       // what was done ("click", "slide", "ad_watch", "pause" ...)
  std::string target;     // the object it was done to (ObjectPath), or empty
  glm::vec2 value{0, 0};  // a slider's value, a stick's deflection, pixels scrolled
  std::uint64_t id = 0;   // an ad's id
  bool operator==(const InputEvent&) const = default;
};

// Told of every InputEvent while the game is being recorded.
class InputRecorder {
 public:
  virtual ~InputRecorder() = default;
  virtual void Record(const InputEvent& event) = 0;
};

// Where an object sits in the scene: its root's index among the engine's roots, then the index of each child
// on the way down ("3/0/2"). The same in every run that built the same scene the same way.
std::string ObjectPath(const Engine& engine, const GameObject& object);
// The object at that path, or nullptr.
GameObject* FindObjectAtPath(const Engine& engine, std::string_view path);

}  // namespace engine
