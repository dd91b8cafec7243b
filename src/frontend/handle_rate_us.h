#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

// The star-rating panel, offered until the player has rated or dismissed it once ("rateDialoug_show" = 1).
class handleRateUs : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  int starNumber = 0;
  ui::Sprite whiteStar;
  ui::Sprite YellowStar;
  // The five star images, left to right.
  std::vector<engine::Ref<ui::Image>> Stars;
  ObjectRef RateUsButton;
  ObjectRef ThanksNote;

  // RateNow plays the click only for a good rating: more than this many stars.
  static constexpr int kClickAbove = 3;

  void StarClicked(int i);
  void HighlightStars();
  void RateNow();
  void DismisThanksNote();
};
