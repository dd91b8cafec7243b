#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace app::desktop {

// The side of the icon handed to the window manager, which scales it for its task bar and title bar.
inline constexpr int kIconSize = 64;

// The game's emblem, drawn in code: a gold drop on a round steel badge, on a transparent ground. `size`
// pixels square, 4 bytes (RGBA) a pixel, top row first.
std::vector<std::uint8_t> DrawEmblem(int size);

// Hands the emblem to the window manager as the window's icon; false when SDL refused it.
bool SetWindowIcon(SDL_Window* window);

}  // namespace app::desktop
