#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/adsdk/simulated_ad_network.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class Engine;
}

namespace app::desktop {

// What the player sees of the simulated ad network in the window. A shown interstitial or rewarded ad covers
// the screen with a countdown and a close button: closing it before the countdown ends answers "closed early"
// (nothing earned); when the countdown ends the ad counts as watched and the overlay goes. Loaded banners
// sit at their size and position over the game's interface.
class AdOverlay {
 public:
  static constexpr double kCountdownSeconds = 5;

  // The player's answers are reported to `game`'s InputRecorder when it is recorded.
  explicit AdOverlay(adsdk::SimulatedAdNetwork& network, engine::Engine* game = nullptr)
      : network_(network), game_(game) {}

  // Once a frame, after the game's frame: what the network shows now; a finished countdown answers "watched".
  void Update();

  // Off while a recording plays back: the overlay only shows, the recording answers.
  void SetAnswering(bool answering) { answering_ = answering; }

  bool covering() const { return showing_.has_value(); }
  const std::optional<adsdk::ShowingAd>& showing() const { return showing_; }
  // Whole seconds left on the countdown (5 ... 1).
  int secondsLeft() const;
  const std::vector<adsdk::DisplayedBanner>& banners() const { return banners_; }

  // A click while an ad covers the screen: the close button closes it early; anywhere else does nothing.
  void ClickCovering(glm::vec2 canvas_point);
  // The back key while an ad covers the screen closes it early, as on a phone.
  void Back();
  // A click on a banner taps it (true when one was there).
  bool ClickBanner(glm::vec2 canvas_point);

  // Rects on the canvas.
  static ui::Rect CloseButtonRect();
  static ui::Rect BannerRect(const adsdk::DisplayedBanner& banner);

 private:
  void Close();

  bool Answer(bool watched);

  adsdk::SimulatedAdNetwork& network_;
  engine::Engine* game_;
  bool answering_ = true;
  std::optional<adsdk::ShowingAd> showing_;
  std::vector<adsdk::DisplayedBanner> banners_;
};

}  // namespace app::desktop
