#pragma once

#include <optional>

#include "platform/engine/input.h"

namespace app::desktop {

// The game's key for an SDL scancode (SDL_Scancode): a key's physical place on the keyboard, so that a
// binding stays where the player's fingers are on any layout (the key left of S is "a" on QWERTY and on
// AZERTY alike). nullopt for keys the game has no name for.
std::optional<engine::Key> KeyFromScancode(int sdl_scancode);

}  // namespace app::desktop
