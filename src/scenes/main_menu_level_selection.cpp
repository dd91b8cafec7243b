/*
 * Builds a hidden level selection and a hidden story panel for each campaign from one table, so
 * both campaigns run through the same code. A table row holds names, texts and pointers to members
 * of the menu handler. The builders use those pointers to store the objects they create in the
 * handler's fields and to bind the buttons to its methods. From then on the handler works through
 * these references, while closing a story is handled here by the button's own click.
 */
#include <string>
#include <vector>

#include "frontend/menus_script_handler.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "scenes/campaign_content.h"
#include "scenes/main_menu_build.h"
#include "scenes/main_menu_play_content.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using M = Menus_Script_Handler;
using ui::SetShown;

namespace {

using ObjectRef = engine::Ref<engine::GameObject>;

// What differs between the two campaigns' level selections and story panels.
struct CampaignScreens {
  const char* panelName;
  ObjectRef M::*panel;
  const char* levelsName;
  // Filled in level order: the entry at index i belongs to level i + 1.
  std::vector<ObjectRef> M::*levels;
  void (M::*play)(int);
  const char* rewardedName;
  ObjectRef M::*rewarded;
  const char* title;
  ui::Color color;
  const char* storyName;
  ObjectRef M::*story;
  const char* storyTitle;
  const char* storyText;
};

// The values are matched to the fields by position. Many neighbours are plain strings, so two
// swapped names or texts would still compile.
const CampaignScreens kCampaigns[] = {
    {"level_selection", &M::level_selection, "level", &M::level, &M::PlayLevel, "rewardedAdsButton",
     &M::rewardedAdsButton, play_content::kLevelSelectionTitle, scene_ui::kPanel, "GameStoryObject",
     &M::GameStoryObject, play_content::kStoryTitle, play_content::kStoryText},
    {"level_selectionHalloween", &M::level_selectionHalloween, "levelHalloween", &M::levelHalloween,
     &M::PlayLevelHalloween, "rewardedAdsButtonHalloween", &M::rewardedAdsButtonHalloween,
     play_content::kHalloweenLevelSelectionTitle, scene_ui::kHalloweenPanel, "GameStoryObjectHorror",
     &M::GameStoryObjectHorror, play_content::kHalloweenStoryTitle, play_content::kHalloweenStoryText},
};

// Level k's button at index k - 1, in rows of five; its first child is the lock overlay, shown until the
// menu finds the level unlocked. The buttons are wide enough that the overlay's padlock sits at their left,
// clear of the level's number in the middle.
void BuildLevelButtons(MainMenuBuild& b, const CampaignScreens& c, engine::GameObject& panel) {
  constexpr int kPerRow = 5;
  constexpr float kWidth = 204, kHeight = 90, kGap = 16;
  // Centres a full row: five buttons and four gaps take 5 * 204 + 4 * 16 = 1084 units, and the
  // rest of the canvas width is split evenly between the two sides.
  const float left = (ui::kCanvasWidth - (kPerRow * kWidth + (kPerRow - 1) * kGap)) / 2;
  auto& levels = b.menu.*c.levels;
  for (int i = 0; i < kLevelsPerCampaign; ++i) {
    // Object names count from 0, but the label and the play call count from 1: "level[0]" shows
    // "1" and calls PlayLevel(1).
    const int number = i + 1;
    auto& button = scene_ui::MakeButton(panel, std::string(c.levelsName) + "[" + std::to_string(i) + "]",
                                        std::to_string(number), Call(b.menu, c.play, number));
    // Index 7 (level 8) falls in column 2 of row 1: x = left + 2 * 220, y = 200 + 106 = 306.
    Layout(button).Place(left + static_cast<float>(i % kPerRow) * (kWidth + kGap),
                         200 + static_cast<float>(i / kPerRow) * (kHeight + kGap), kWidth, kHeight);
    auto& lock = scene_ui::MakeImage(button.gameObject(), "lockOverlay" + std::to_string(number),
                                     {"level_lock", {kWidth, kHeight}});
    lock.color = ui::Color{0, 0, 0, 0.7f};
    // Appends without clearing, so the index rule holds only if the list starts empty and this
    // runs once per campaign.
    levels.emplace_back(&button.gameObject());
  }
}

void BuildLevelSelection(MainMenuBuild& b, const CampaignScreens& c) {
  auto& panel = scene_ui::MakePanel(b.canvas, c.panelName, c.color).gameObject();
  panel.SetActive(false);
  b.menu.*c.panel = &panel;

  Layout(scene_ui::MakeText(panel, std::string(c.panelName) + "Title", c.title, 48, scene_ui::kGold))
      .Centre(0.5f, 0.12f, 800, 70);
  BuildLevelButtons(b, c, panel);

  // Both campaigns make the same call, so it doesn't say which campaign's button was pressed. The
  // energy dialog's video passes false instead.
  auto& unlock = scene_ui::MakeButton(panel, c.rewardedName, play_content::kUnlockVideoLabel,
                                      Call(b.menu, &M::showRewardedAd, true));
  Layout(unlock).Centre(0.5f, 0.84f, 480, 72);
  b.menu.*c.rewarded = &unlock.gameObject();

  Layout(scene_ui::MakeButton(panel, "backButton", "Back", Call(b.menu, &M::backButton)))
      .Place(40, 28, 160, 56);
}

// The story is drawn over the level selection that opens under it; the player closes it.
void BuildStoryPanel(MainMenuBuild& b, const CampaignScreens& c) {
  auto& story = scene_ui::MakePanel(b.canvas, c.storyName, scene_ui::kBackdrop).gameObject();
  story.SetActive(false);
  b.menu.*c.story = &story;

  Layout(scene_ui::MakeText(story, std::string(c.storyName) + "Title", c.storyTitle, 52, scene_ui::kGold))
      .Centre(0.5f, 0.25f, 900, 80);
  Layout(scene_ui::MakeText(story, std::string(c.storyName) + "Text", c.storyText, 28))
      .Centre(0.5f, 0.48f, 1000, 160);
  // The click runs after this function has returned, so it keeps its own copy of the reference.
  ObjectRef panel = &story;
  auto& close = scene_ui::MakeButton(story, std::string("close") + c.storyName,
                                     play_content::kStoryContinueLabel, [panel] {
                                       PlayClickSound();
                                       SetShown(panel, false);
                                     });
  Layout(close).Centre(0.5f, 0.8f, 300, 72);
}

}  // namespace

// Both campaigns' level selections with their story panels over them.
void BuildLevelSelections(MainMenuBuild& b) {
  // Two passes, so that both story panels are added to the canvas after both level selections.
  for (const CampaignScreens& c : kCampaigns) BuildLevelSelection(b, c);
  for (const CampaignScreens& c : kCampaigns) BuildStoryPanel(b, c);
}
