/*
 * Lights the stars up to the chosen one and records that the panel was used; RateNow and
 * DismisThanksNote both set ratePref to 1, whatever the rating.
 */
#include "frontend/handle_rate_us.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "profile/click_sound.h"
#include "profile/my_game_constants.h"

void handleRateUs::StarClicked(int i) {
  starNumber = std::clamp(i, 0, static_cast<int>(Stars.size()));
  HighlightStars();
}

void handleRateUs::HighlightStars() {
  // Star numbers count from 1, indices from 0: starNumber 3 lights indices 0, 1 and 2.
  for (std::size_t i = 0; i < Stars.size(); ++i)
    if (Stars[i]) Stars[i]->sprite = static_cast<int>(i) < starNumber ? YellowStar : whiteStar;
  if (RateUsButton) RateUsButton->SetActive(true);
}

void handleRateUs::RateNow() {
  if (starNumber > kClickAbove) PlayClickSound();
  if (ThanksNote) ThanksNote->SetActive(true);
  engine().profile().SetInt(MyGameConstants::ratePref, 1);
}

void handleRateUs::DismisThanksNote() {
  gameObject().SetActive(false);
  engine().profile().SetInt(MyGameConstants::ratePref, 1);
}
