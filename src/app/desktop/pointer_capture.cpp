/*
 * Switches SDL's relative mouse mode on and off to follow the wanted state, with held_ remembering
 * whether this object turned it on.
 */
#include "app/desktop/pointer_capture.h"

#include <SDL.h>

namespace app::desktop {

PointerCapture::PointerCapture() {
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "0");
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
}

PointerCapture::~PointerCapture() {
  Release();
}

bool PointerCapture::Apply(bool game_wants, bool focused, bool covered) {
  const bool wanted = Wanted(game_wants, focused, covered);
  // SDL is called only on a change. A failed take leaves held_ false, so the next Apply tries
  // again.
  if (wanted == held_) return held_;
  if (!wanted) {
    Release();
  } else if (SDL_SetRelativeMouseMode(SDL_TRUE) == 0) {
    held_ = true;
  }
  return held_;
}

void PointerCapture::Release() {
  if (!held_) return;
  SDL_SetRelativeMouseMode(SDL_FALSE);
  held_ = false;
}

}  // namespace app::desktop
