#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/device.h"
#include "platform/ui/color.h"

namespace app::desktop {

class DesktopWindow;

// Full-screen video in the window. There are no video files: a brand video is a card with the brand's name
// (the file name without its extension) on the background colour, shown for a few seconds. Like a video the
// call blocks, drawing and reading window events itself; with cancel_on_input any click or key ends it early.
// Closing the window ends it and is reported to `on_window_closed`.
class BrandCardPlayer : public engine::VideoPlayer {
 public:
  enum class Outcome { NotPlayed, Ended, Cancelled, WindowClosed };

  BrandCardPlayer(DesktopWindow& window, std::function<void()> on_window_closed, double seconds = 2.5)
      : window_(window), on_window_closed_(std::move(on_window_closed)), seconds_(seconds) {}

  void PlayFullScreen(const std::string& file, const std::string& background, bool cancel_on_input) override;

  Outcome lastOutcome() const { return outcome_; }
  int framesDrawn() const { return frames_; }

  // "Nimbo.mp4" -> "Nimbo", "videos/Drusk.mp4" -> "Drusk".
  static std::string BrandName(std::string_view file);
  // "#rrggbb" (or "#rrggbbaa"); black for anything else.
  static ui::Color ParseColor(std::string_view text);

 private:
  void Draw(const std::string& brand, ui::Color background, double elapsed);

  DesktopWindow& window_;
  std::function<void()> on_window_closed_;
  double seconds_;
  Outcome outcome_ = Outcome::NotPlayed;
  int frames_ = 0;
};

}  // namespace app::desktop
