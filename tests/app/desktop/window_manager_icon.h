#pragma once

#include <vector>

struct SDL_Window;

namespace desktop_testing {

// The icon as the window manager reads it: the window's _NET_WM_ICON property, its width and height and then
// its pixels as ARGB. Empty when the window is not an X11 one.
std::vector<unsigned long> WindowManagerIcon(SDL_Window* window);

}  // namespace desktop_testing
