/*
 * Shows a timed card in place of a video, in a loop of its own that blocks the caller. Each pass
 * checks the time, drains the window events and draws one frame; time running out, the window
 * closing or a permitted input ends it, whichever comes first. The outcome is set to Ended at the
 * start and overwritten only on the other two exits.
 */
#include "app/desktop/brand_card_player.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include <SDL.h>
#include <imgui.h>

#include "app/desktop/desktop_window.h"
#include "app/desktop/draw_util.h"

namespace app::desktop {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast is needed because tolower is undefined for a negative char other than EOF.
  const int lower = std::tolower(static_cast<unsigned char>(c));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

}  // namespace

std::string BrandCardPlayer::BrandName(std::string_view file) {
  const std::size_t slash = file.find_last_of("/\\");
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  const std::size_t dot = file.find_last_of('.');
  // A dot in first place is kept, so ".mp4" stays whole instead of becoming an empty name.
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

ui::Color BrandCardPlayer::ParseColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return ui::kBlack;
  float channels[4] = {0, 0, 0, 1};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    // Both accepted lengths are odd, so text[i + 1] stays in range. The pair "80" gives 8 * 16 + 0
    // = 128, a channel of about 0.502.
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return ui::kBlack;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

void BrandCardPlayer::PlayFullScreen(const std::string& file, const std::string& background,
                                     bool cancel_on_input) {
  using Clock = std::chrono::steady_clock;
  const std::string brand = BrandName(file);
  const ui::Color color = ParseColor(background);
  const auto start = Clock::now();
  frames_ = 0;
  outcome_ = Outcome::Ended;
  for (;;) {
    const auto frame_start = Clock::now();
    const double elapsed = std::chrono::duration<double>(frame_start - start).count();
    if (elapsed >= seconds_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      window_.ProcessEvent(event);
      const bool closed = event.type == SDL_QUIT ||
                          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
      if (closed) {
        outcome_ = Outcome::WindowClosed;
        if (on_window_closed_) on_window_closed_();
        return;
      }
      // Handled before the input test below, so switching full screen does not cancel the card.
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        window_.ToggleFullscreen();
        continue;
      }
      const bool input = (event.type == SDL_KEYDOWN && !event.key.repeat) ||
                         event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN;
      if (input && cancel_on_input) {
        outcome_ = Outcome::Cancelled;
        return;
      }
    }
    Draw(brand, color, elapsed);
    ++frames_;
    // About 60 cards a second when swaps do not wait for the display.
    std::this_thread::sleep_until(frame_start + std::chrono::microseconds(16'000));
  }
}

void BrandCardPlayer::Draw(const std::string& brand, ui::Color background, double elapsed) {
  window_.BeginFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  const glm::ivec2 size = window_.size();
  const ui::Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
  // The name fades in and out over the card's first and last 0.4 s.
  const double fade = std::clamp(std::min(elapsed, seconds_ - elapsed) / 0.4, 0.0, 1.0);
  ui::Color ink = ContrastOn(background);
  // Only the name fades; the background is passed on unchanged. On a 2.5 s card the alpha is 0.25
  // at 0.1 s and 0.5 at 2.3 s.
  ink.a = static_cast<float>(fade);
  // The smaller limit wins: 1280x720 gives min(115.2, 153.6) = 115.2 pixels, while a narrow window
  // is bound by its width.
  const float px = std::min(screen.h * 0.16f, screen.w * 0.12f);
  DrawTextIn(list, window_, screen, brand, ink, px, ui::TextAlign::Centre);
  window_.Render(background);
  window_.Swap();
}

}  // namespace app::desktop
