/*
 * Builds the hidden rating panel with its stars, buttons and thank-you note, and puts the
 * handleRateUs component on the panel itself. Star, Rate and OK clicks go to that component, while
 * Later only hides the panel. The last step adds the opening handler to the settings dialog's rate
 * button, so that dialog has to be built first.
 */
#include <string>

#include "frontend/handle_rate_us.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "scenes/main_menu_build.h"
#include "scenes/main_menu_economy_content.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using R = handleRateUs;
using ui::SetShown;

namespace {

// Five stars, each a button choosing its rating, with the star picture inside.
void BuildStars(R& rating, engine::GameObject& panel) {
  // Ratings count from 1 and Stars from 0: the fourth button calls StarClicked(4) and its picture
  // is Stars[3].
  for (int i = 1; i <= 5; ++i) {
    auto& star = scene_ui::MakeButton(panel, "StarClicked(" + std::to_string(i) + ")", std::to_string(i),
                                      Call(rating, &R::StarClicked, i));
    Layout(star).Place(45 + (i - 1) * 110.0f, 150, 90, 90);
    auto& picture =
        scene_ui::MakeImage(star.gameObject(), "Stars[" + std::to_string(i - 1) + "]", rating.whiteStar);
    rating.Stars.emplace_back(&picture);
  }
}

}  // namespace

// The rating panel, opened over the settings dialog by its rate button.
void BuildRating(MainMenuBuild& b) {
  using namespace economy_content;
  auto& panel = scene_ui::MakeDialog(b.canvas, "rateUs_Panel").gameObject();
  Layout(panel).Centre(0.5f, 0.5f, 640, 420);
  panel.SetActive(false);
  auto& rating = panel.AddComponent<R>();
  // BuildStars gives every picture the whiteStar sprite, so it must be set before that call.
  rating.whiteStar = {"star_white", {72, 72}};
  rating.YellowStar = {"star_yellow", {72, 72}};

  Layout(scene_ui::MakeText(panel, "rateTitle", kRateTitle, 40, scene_ui::kGold)).Place(0, 20, 640, 56);
  Layout(scene_ui::MakeText(panel, "rateText", kRateText, 26)).Place(20, 86, 600, 44);
  BuildStars(rating, panel);

  auto& rate = scene_ui::MakeButton(panel, "RateUsButton", "Rate", Call(rating, &R::RateNow));
  Layout(rate).Place(60, 300, 240, 64);
  rate.gameObject().SetActive(false);
  rating.RateUsButton = &rate.gameObject();
  engine::Ref<engine::GameObject> shown = &panel;
  auto& later = scene_ui::MakeButton(panel, "closeRateUs", "Later", [shown] {
    PlayClickSound();
    SetShown(shown, false);
  });
  Layout(later).Place(340, 300, 240, 64);

  // Created after the stars and buttons so that the note is drawn over them.
  auto& thanks = scene_ui::MakePanel(panel, "ThanksNote", scene_ui::kDialog).gameObject();
  thanks.SetActive(false);
  rating.ThanksNote = &thanks;
  Layout(scene_ui::MakeText(thanks, "thanksText", kThanksText, 32, scene_ui::kGold)).Place(20, 120, 600, 60);
  Layout(scene_ui::MakeButton(thanks, "DismisThanksNote", "OK", Call(rating, &R::DismisThanksNote)))
      .Place(220, 300, 200, 64);

  // The settings dialog's rate button opens the panel over the settings, without an old thank-you note.
  if (!b.menu.rateusButton) return;
  auto* button = b.menu.rateusButton->GetComponent<ui::Button>();
  if (!button) return;
  engine::Ref<engine::GameObject> note = &thanks;
  // Added to the action the button already has; the note is hidden first so that the panel does
  // not appear with it still up.
  button->AddListener([shown, note] {
    SetShown(note, false);
    SetShown(shown, true);
  });
}
