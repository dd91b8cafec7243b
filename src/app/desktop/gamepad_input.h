#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/input.h"

struct _SDL_GameController;
union SDL_Event;

namespace app::desktop {

// Stick travel (of full deflection) that counts as the stick at rest: worn sticks do not rest at the centre.
inline constexpr float kStickDeadZone = 0.2f;
// A trigger counts as pulled past this much of its travel, and as let go only back under the lower mark, so
// that a finger resting near the mark does not fire and stop frame after frame.
inline constexpr float kTriggerPull = 0.5f;
inline constexpr float kTriggerLetGo = 0.3f;

// A stick's axes as the pad reports them (-1 to 1, y down) to its deflection (y up, length at most 1):
// nothing inside the dead zone, then rising from 0 at its edge to 1 at full travel.
glm::vec2 StickDeflection(float raw_x, float raw_y);
// Whether a trigger at `travel` (0 to 1) is pulled, `was` saying whether it was.
bool TriggerPulled(bool was, float travel);

// A pad's button as the game's key (nullopt for the buttons the game has no use for).
std::optional<engine::Key> PadKey(int sdl_button);

// What a game controller's event did: one of the pad keys went down or up (any attached pad's press
// counts, and the key is up once no pad holds it), or a pad was plugged in or pulled out.
struct PadEvent {
  enum class Kind { Added, Removed, Key };
  Kind kind = Kind::Key;
  engine::Key key = engine::Key::PadA;
  bool down = false;
};

// The game controllers attached to the machine (SDL's game controller API), opened as they are plugged in
// and closed as they are pulled out. Any of them plays: buttons and triggers come out as the game's pad keys
// and the sticks as the one deflected furthest over every pad.
class GamepadInput {
 public:
  GamepadInput();
  ~GamepadInput();
  GamepadInput(const GamepadInput&) = delete;
  GamepadInput& operator=(const GamepadInput&) = delete;

  // What a window event did to the pads (nothing for any other event).
  std::vector<PadEvent> Handle(const SDL_Event& event);

  glm::vec2 moveStick() const { return Furthest(&Pad::left_raw); }
  glm::vec2 lookStick() const { return Furthest(&Pad::right_raw); }
  std::size_t padCount() const { return pads_.size(); }

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    glm::vec2 left_raw{0, 0}, right_raw{0, 0};
    std::set<engine::Key> held;  // buttons, and triggers past their mark
  };
  void Press(Pad& pad, engine::Key key, bool down, std::vector<PadEvent>& out);
  // That stick's deflection on the pad where it is deflected furthest.
  glm::vec2 Furthest(glm::vec2 Pad::*raw) const;
  void Close(int instance, std::vector<PadEvent>& out);

  bool subsystem_ = false;
  std::map<int, Pad> pads_;  // by the joystick's instance id
};

}  // namespace app::desktop
