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

// Opened over the settings dialog, the panel covers it whole.
constexpr float kPanelWidth = scene_ui::kMenuDialogArea.w, kPanelHeight = 416;

// Five stars, each a button choosing its rating, with the star picture inside and its number under the star
// (a white or yellow star under a white digit would hide it).
void BuildStars(R& rating, engine::GameObject& panel) {
  constexpr float kWidth = 100, kGap = 24;
  const float left = (kPanelWidth - (5 * kWidth + 4 * kGap)) / 2;
  for (int i = 1; i <= 5; ++i) {
    const std::string number = std::to_string(i);
    auto& star =
        scene_ui::MakeButton(panel, "StarClicked(" + number + ")", number, Call(rating, &R::StarClicked, i));
    Layout(star).Place(left + static_cast<float>(i - 1) * (kWidth + kGap), 132, kWidth, 124);
    auto& picture =
        scene_ui::MakeImage(star.gameObject(), "Stars[" + std::to_string(i - 1) + "]", rating.whiteStar);
    Layout(picture).Place(14, 8, 72, 72);
    rating.Stars.emplace_back(&picture);
    Layout(scene_ui::MakeText(star.gameObject(), "starDigit", number, 28)).Place(0, 84, kWidth, 34);
  }
}

}  // namespace

// The rating panel, opened over the settings dialog by its rate button.
void BuildRating(MainMenuBuild& b) {
  using namespace economy_content;
  auto& panel = scene_ui::MakeDialog(b.canvas, "rateUs_Panel").gameObject();
  scene_ui::PlaceMenuDialog(panel, kPanelHeight);
  panel.SetActive(false);
  auto& rating = panel.AddComponent<R>();
  rating.whiteStar = {"star_white", {72, 72}};
  rating.YellowStar = {"star_yellow", {72, 72}};

  scene_ui::MakeDialogTitle(panel, "rateTitle", kRateTitle);
  Layout(scene_ui::MakeText(panel, "rateText", kRateText, 26)).Place(40, 76, kPanelWidth - 80, 44);
  BuildStars(rating, panel);

  auto& rate = scene_ui::MakeButton(panel, "RateUsButton", "Rate", Call(rating, &R::RateNow));
  Layout(rate).Place(140, 290, 240, 64);
  rate.gameObject().SetActive(false);
  rating.RateUsButton = &rate.gameObject();
  engine::Ref<engine::GameObject> shown = &panel;
  auto& later = scene_ui::MakeButton(panel, "closeRateUs", "Later", [shown] {
    PlayClickSound();
    SetShown(shown, false);
  });
  Layout(later).Place(420, 290, 240, 64);

  auto& thanks = scene_ui::MakePanel(panel, "ThanksNote", scene_ui::kDialog).gameObject();
  thanks.SetActive(false);
  rating.ThanksNote = &thanks;
  Layout(scene_ui::MakeText(thanks, "thanksText", kThanksText, 32, scene_ui::kGold))
      .Place(40, 140, kPanelWidth - 80, 60);
  Layout(scene_ui::MakeButton(thanks, "DismisThanksNote", "OK", Call(rating, &R::DismisThanksNote)))
      .Place((kPanelWidth - 200) / 2, 290, 200, 64);

  // The settings dialog's rate button opens the panel over the settings, without an old thank-you note.
  if (!b.menu.rateusButton) return;
  auto* button = b.menu.rateusButton->GetComponent<ui::Button>();
  if (!button) return;
  engine::Ref<engine::GameObject> note = &thanks;
  button->AddListener([shown, note] {
    SetShown(note, false);
    SetShown(shown, true);
  });
}
