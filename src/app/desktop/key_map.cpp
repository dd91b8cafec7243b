/*
 * Translates SDL scancodes into the engine's keys. Letters and the digits 1 to 9 are mapped by
 * their offset inside a consecutive run, the remaining known keys one by one in a switch, and a
 * code that matches neither gives nullopt.
 */
#include "app/desktop/key_map.h"

#include <SDL_scancode.h>

namespace app::desktop {

std::optional<engine::Key> KeyFromScancode(int code) {
  using engine::Key;
  // The offset only carries over while Key lists its letters in one alphabetical run, as SDL does:
  // SDL_SCANCODE_C is A + 2 and becomes Key::A + 2.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // The number row runs 1 to 9, then 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
  switch (code) {
    // Named on its own, so Num0 may stand anywhere in Key.
    case SDL_SCANCODE_0:
      return Key::Num0;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_AC_BACK:
      return Key::Escape;  // a phone's or remote's back key
    case SDL_SCANCODE_RETURN:
      return Key::Enter;
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_F1:
      return Key::F1;
    case SDL_SCANCODE_F2:
      return Key::F2;
    case SDL_SCANCODE_F3:
      return Key::F3;
    case SDL_SCANCODE_F11:
      return Key::F11;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    default:
      return std::nullopt;
  }
}

}  // namespace app::desktop
