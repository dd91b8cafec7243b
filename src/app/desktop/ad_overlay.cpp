/*
 * Keeps a copy of what the ad network shows, refreshed by Update, and turns the countdown, clicks
 * and the back key into answers to the network. Clicks are tested against that copy, the one the
 * player sees, so Update has to run each frame.
 */
#include "app/desktop/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "app/replay/frontend_events.h"

namespace app::desktop {

void AdOverlay::Update() {
  showing_ = network_.Showing();
  // With answering off, the ad stays up until the network itself stops showing it.
  if (answering_ && showing_ && showing_->seconds_shown >= kCountdownSeconds) {
    Answer(true);
    showing_.reset();
  }
  banners_ = network_.DisplayedBanners();
}

bool AdOverlay::Answer(bool watched) {
  if (game_) return AnswerShownAd(*game_, network_, watched);
  return watched ? network_.AnswerWatch() : network_.AnswerClose();
}

int AdOverlay::secondsLeft() const {
  if (!showing_) return 0;
  // Rounds up, so 0.2 s into the ad still reads 5. The floor of 1 matters in playback, where an ad
  // may outlast the countdown.
  return std::max(1, static_cast<int>(std::ceil(kCountdownSeconds - showing_->seconds_shown)));
}

void AdOverlay::Close() {
  // Only the ad the player saw is answered, not one the game may have put up since.
  const auto now = network_.Showing();
  if (showing_ && now && now->ad_id == showing_->ad_id) Answer(false);
  // Cleared even when the ids differ; the next Update picks up the newer ad.
  showing_.reset();
}

void AdOverlay::ClickCovering(glm::vec2 p) {
  if (showing_ && CloseButtonRect().Contains(p)) Close();
}

void AdOverlay::Back() {
  if (showing_) Close();
}

bool AdOverlay::ClickBanner(glm::vec2 p) {
  // Goes from the back, so where banners overlap the later one in the list takes the click.
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
    if (BannerRect(*it).Contains(p)) {
      if (game_)
        TapBanner(*game_, network_, it->ad_id);
      else
        network_.ClickBanner(it->ad_id);
      return true;
    }
  }
  return false;
}

ui::Rect AdOverlay::CloseButtonRect() {
  return {ui::kCanvasWidth - 84, 20, 64, 64};
}

ui::Rect AdOverlay::BannerRect(const adsdk::DisplayedBanner& b) {
  // Banner sizes are density-independent pixels; the canvas is the phone screen they are meant for.
  const auto w = static_cast<float>(b.size.width), h = static_cast<float>(b.size.height);
  // A 320x50 banner at the bottom of the 1280x720 canvas gets x 480 and y 670.
  const float cx = (ui::kCanvasWidth - w) / 2, cy = (ui::kCanvasHeight - h) / 2;
  const float right = ui::kCanvasWidth - w, bottom = ui::kCanvasHeight - h;
  switch (b.position) {
    case adsdk::AdPosition::Top:
      return {cx, 0, w, h};
    case adsdk::AdPosition::Bottom:
      return {cx, bottom, w, h};
    case adsdk::AdPosition::TopLeft:
      return {0, 0, w, h};
    case adsdk::AdPosition::TopRight:
      return {right, 0, w, h};
    case adsdk::AdPosition::BottomLeft:
      return {0, bottom, w, h};
    case adsdk::AdPosition::BottomRight:
      return {right, bottom, w, h};
    case adsdk::AdPosition::Center:
      return {cx, cy, w, h};
  }
  // Reached only by a position outside the cases above, which is placed at the bottom centre.
  return {cx, bottom, w, h};
}

}  // namespace app::desktop
