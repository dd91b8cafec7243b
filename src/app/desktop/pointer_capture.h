#pragma once

namespace app::desktop {

// Holds the mouse for looking around: SDL's relative mode (the pointer hidden and held in the window, only
// raw motion reported) while the game wants the pointer, the window has the focus and no full-screen ad
// covers the game. A pause, a dialog or a lost focus give the pointer back; it is taken again only if the
// game still wants it when the focus returns.
class PointerCapture {
 public:
  // Motion comes raw: no warping of the pointer to the window's centre, no scaling by the system.
  PointerCapture();
  ~PointerCapture();
  PointerCapture(const PointerCapture&) = delete;
  PointerCapture& operator=(const PointerCapture&) = delete;

  static bool Wanted(bool game_wants, bool focused, bool covered) {
    return game_wants && focused && !covered;
  }

  // Takes or gives back the pointer as the rule says now; true while it is held.
  bool Apply(bool game_wants, bool focused, bool covered);
  void Release();
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace app::desktop
