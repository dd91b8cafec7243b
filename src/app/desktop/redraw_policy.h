#pragma once

#include <cstdint>
#include <optional>

namespace app::desktop {

// When the window draws a new picture of the interface. Drawing (on a software renderer above all) costs far
// more than a frame of the menu's logic, and a menu that waits for the player changes nothing for seconds.
// A picture is drawn at once after something the picture may not show by itself (input, a window event, a
// resize); a picture that differs from the one on screen (a pulse, a tween, a countdown) is drawn up to 30
// times a second; an unchanged one 4 times a second.
class RedrawPolicy {
 public:
  // The least time between two pictures of a moving interface, a little under 1/30 s so that every second
  // frame of a 60 Hz loop qualifies despite its jitter.
  static constexpr double kChangePeriod = 1.0 / 30.0 - 0.004;
  // The longest the window goes without drawing.
  static constexpr double kIdlePeriod = 0.25;

  // The next picture is drawn whatever it shows.
  void Invalidate() { stale_ = true; }
  // Whether the picture `picture` (a fingerprint of everything it draws) composed at `now` (seconds) is
  // drawn.
  bool Due(double now, std::uint64_t picture) const;
  // The picture is on screen.
  void Drawn(double now, std::uint64_t picture);

 private:
  bool stale_ = true;
  std::optional<std::uint64_t> shown_;
  double shown_at_ = 0;
};

}  // namespace app::desktop
