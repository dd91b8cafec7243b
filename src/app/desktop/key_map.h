#pragma once

#include <optional>

#include "platform/engine/input.h"

namespace app::desktop {

// The game's key for an SDL key code (SDL_Keycode), nullopt for keys the game has no name for.
std::optional<engine::Key> KeyFromSdl(int sdl_keycode);

}  // namespace app::desktop
