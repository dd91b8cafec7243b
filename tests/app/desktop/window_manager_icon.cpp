/*
 * Reads a window's icon property through SDL's native handles and Xlib functions looked up at run
 * time, and returns an empty vector when a step on the way fails.
 */
#include "window_manager_icon.h"

#include <dlfcn.h>

#include <SDL.h>
#include <SDL_syswm.h>

namespace desktop_testing {

// Xlib is reached through the copy SDL has loaded, so that the tests need not link it.
std::vector<unsigned long> WindowManagerIcon(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, so it is set before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  void* xlib = dlopen("libX11.so.6", RTLD_NOW);
  if (!xlib) return {};
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                              unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  auto intern = reinterpret_cast<InternAtom>(dlsym(xlib, "XInternAtom"));
  auto get = reinterpret_cast<GetProperty>(dlsym(xlib, "XGetWindowProperty"));
  auto release = reinterpret_cast<Free>(dlsym(xlib, "XFree"));
  std::vector<unsigned long> icon;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  Display* display = info.info.x11.display;
  if (intern && get && release &&
      get(display, info.info.x11.window, intern(display, "_NET_WM_ICON", False), 0, 1 << 16, False,
          AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
      data && format == 32) {
    // Xlib hands out format 32 items as longs, 8 bytes each on 64-bit Linux, not as 32-bit
    // integers.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    icon.assign(values, values + count);
  }
  // Runs for a property of another format too, and before dlclose, since release points into the
  // library.
  if (data) release(data);
  dlclose(xlib);
  return icon;
}

}  // namespace desktop_testing
