/*
 * Builds the reward calendar: a holder object with the reward data and the panel component, and
 * under it the dialog with its tile row, claim and close buttons, test tools and claim pop-up. The
 * code mostly creates widgets and stores their references in DailyRewardsInterface, which needs
 * them to run the panel. Tiles are not made here: the component receives BuildTile as a function
 * and can call it for each day. The main-panel button is added last, and only when that panel
 * exists.
 */
#include <string>

#include "frontend/daily_reward_ui.h"
#include "frontend/daily_rewards.h"
#include "frontend/daily_rewards_interface.h"
#include "frontend/total_coinshandler.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "scenes/main_menu_build.h"
#include "scenes/main_menu_economy_content.h"
#include "scenes/ui_builders.h"

using scene_ui::Layout;
using ui::SetShown;

namespace {

constexpr float kTileWidth = 160, kTileGap = 16;

// The tile template: one day tile at `position` in the tile row.
DailyRewardUI& BuildTile(engine::GameObject& group, int position) {
  auto& tile = scene_ui::MakePanel(group, "dailyReward", scene_ui::kPanel).gameObject();
  // Tiles advance by 160 + 16 units: position 0 starts at 16 and position 3 at 16 + 3 * 176 = 544.
  Layout(tile).Place(kTileGap + position * (kTileWidth + kTileGap), 10, kTileWidth, 200);
  auto& tileUi = tile.AddComponent<DailyRewardUI>();
  tileUi.showRewardName = economy_content::kCalendarShowsRewardNames;
  tileUi.LockImage = {"reward_locked", {96, 96}};
  tileUi.ClaimImage = {"reward_claimed", {96, 96}};

  auto& day = scene_ui::MakeText(tile, "textDay", "", 26, scene_ui::kGold);
  Layout(day).Place(0, 8, kTileWidth, 36);
  tileUi.textDay = &day;
  auto& picture = scene_ui::MakeImage(tile, "imageReward", {});
  Layout(picture).Place(32, 50, 96, 96);
  tileUi.imageReward = &picture;
  auto& reward = scene_ui::MakeText(tile, "textReward", "", 20);
  Layout(reward).Place(0, 150, kTileWidth, 44);
  tileUi.textReward = &reward;
  // Shares the reward picture's rectangle and is created after it, so despite its field name it is
  // drawn over the picture, at the size of the lock and claim sprites.
  auto& overlay = scene_ui::MakeImage(tile, "imageRewardBackground", {});
  Layout(overlay).Place(32, 50, 96, 96);
  tileUi.imageRewardBackground = &overlay;
  return tileUi;
}

// The pop-up that says what a claim gave.
void BuildRewardPopup(DailyRewardsInterface& panelUi, engine::GameObject& canvas) {
  // `canvas` is the calendar dialog here, so the pop-up is placed within that dialog and not on
  // the whole screen.
  auto& popup = scene_ui::MakeDialog(canvas, "panelReward").gameObject();
  Layout(popup).Centre(0.5f, 0.5f, 520, 340);
  popup.SetActive(false);
  panelUi.panelReward = &popup;
  auto& picture = scene_ui::MakeImage(popup, "imageReward", {});
  Layout(picture).Centre(0.5f, 0.3f, 128, 128);
  panelUi.imageReward = &picture;
  auto& text = scene_ui::MakeText(popup, "textReward", "", 30, scene_ui::kGold);
  Layout(text).Place(20, 180, 480, 50);
  panelUi.textReward = &text;
  auto& ok = scene_ui::MakeButton(popup, "buttonCloseReward", "OK", nullptr);
  Layout(ok).Place(160, 256, 200, 60);
  panelUi.buttonCloseReward = &ok;
}

// The test tools, shown only when the calendar's debug setting is on.
void BuildDebugPanel(DailyRewardsInterface& panelUi, engine::GameObject& canvas) {
  auto& panel = scene_ui::MakePanel(canvas, "panelDebug", scene_ui::kBackdrop).gameObject();
  Layout(panel).Place(20, 480, 960, 60);
  panelUi.panelDebug = &panel;
  struct Entry {
    const char* name;
    const char* label;
    // Points at the panel component's field for this tool, so one loop can create the button and
    // store it in the right place.
    DailyRewardsInterface::ButtonRef DailyRewardsInterface::*field;
  };
  const Entry tools[] = {{"buttonAdvanceDay", "+1 Day", &DailyRewardsInterface::buttonAdvanceDay},
                         {"buttonAdvanceHour", "+1 Hour", &DailyRewardsInterface::buttonAdvanceHour},
                         {"buttonReset", "Reset", &DailyRewardsInterface::buttonReset},
                         {"buttonReloadScene", "Reload", &DailyRewardsInterface::buttonReloadScene}};
  float x = 10;
  for (const Entry& e : tools) {
    auto& button = scene_ui::MakeButton(panel, e.name, e.label, nullptr);
    Layout(button).Place(x, 6, 220, 48);
    panelUi.*e.field = &button;
    // 220 for the button plus a gap of 16; the fourth starts at 718 and ends at 938, inside the
    // panel's 960.
    x += 236;
  }
}

}  // namespace

// The reward calendar over the main panel, with a main-panel button that reopens it. DailyRewards and its
// panel component sit on an object that is never hidden (the calendar's clock runs there); `canvas` is the
// panel itself. The buttons are bound by the panel component when it starts.
void BuildRewardCalendar(MainMenuBuild& b) {
  using namespace economy_content;
  auto& holder = b.canvas.CreateChild("DailyRewards");
  auto& rewards = holder.AddComponent<DailyRewards>();
  for (const auto& r : kCalendarRewards) rewards.rewards.push_back({r.unit, r.amount, {r.sprite, {96, 96}}});
  rewards.keepOpen = kCalendarKeepOpen;
  auto& panelUi = holder.AddComponent<DailyRewardsInterface>();
  panelUi.isDebug = kCalendarDebugTools;
  // Only the function is stored; the component gets a fresh tile from it per call, already wired
  // to its texts and pictures.
  panelUi.dailyRewardTemplate = BuildTile;
  panelUi.WatchVideo = {"claim_watch_video", {48, 48}};
  panelUi.Getit = {"claim_get_it", {48, 48}};

  // Left active after building, unlike the pop-up, which is hidden as soon as it is made.
  auto& canvas = scene_ui::MakeDialog(holder, "canvas").gameObject();
  Layout(canvas).Centre(0.5f, 0.5f, 1000, 560);
  panelUi.canvas = &canvas;
  Layout(scene_ui::MakeText(canvas, "calendarTitle", "Daily Rewards", 40, scene_ui::kGold))
      .Place(0, 16, 1000, 56);
  Layout(scene_ui::MakeImage(canvas, "coinIcon", {"coin", {36, 36}})).Place(30, 26, 36, 36);
  auto& coins = scene_ui::MakeText(canvas, "totalCoinsText", "0", 28, scene_ui::kGold);
  coins.align = ui::TextAlign::Left;
  Layout(coins).Place(74, 24, 200, 40);
  coins.gameObject().AddComponent<TotalCoinshandler>().totalCoinsText = &coins;
  auto& closeWindow = scene_ui::MakeButton(canvas, "buttonCloseWindow", "X", nullptr);
  Layout(closeWindow).Place(920, 16, 60, 56);
  panelUi.buttonCloseWindow = &closeWindow;

  auto& list = scene_ui::MakeGroup(canvas, "scrollRect");
  Layout(list).Place(20, 90, 960, 220);
  auto& scroll = list.AddComponent<ui::ScrollList>();
  auto& group = scene_ui::MakeGroup(list, "dailyRewardsGroup");
  scroll.content = &group;
  panelUi.scrollRect = &scroll;
  panelUi.dailyRewardsGroup = &group;

  auto& due = scene_ui::MakeText(canvas, "textTimeDue", "", 28);
  Layout(due).Place(20, 320, 960, 44);
  panelUi.textTimeDue = &due;
  auto& claim = scene_ui::MakeButton(canvas, "buttonClaim", "Claim", nullptr);
  Layout(claim).Place(390, 384, 220, 72);
  Layout(scene_ui::MakeText(claim.gameObject(), "claimText", "Claim", 28)).Place(60, 16, 150, 40);
  // Starts with the Getit sprite, so that field has to be filled before this line.
  Layout(scene_ui::MakeImage(claim.gameObject(), "claimLook", panelUi.Getit)).Place(10, 12, 48, 48);
  panelUi.buttonClaim = &claim;
  auto& close = scene_ui::MakeButton(canvas, "buttonClose", "Close", nullptr);
  // The same rectangle as the claim button: with both shown, this one would be drawn on top, so
  // they can't be used side by side.
  Layout(close).Place(390, 384, 220, 72);
  panelUi.buttonClose = &close;

  BuildDebugPanel(panelUi, canvas);
  BuildRewardPopup(panelUi, canvas);

  // The calendar is complete at this point; without a main panel only the reopening button is left
  // out.
  if (!b.mainPanel) return;
  engine::Ref<engine::GameObject> calendar = &canvas;
  auto& open = scene_ui::MakeButton(*b.mainPanel, "openDailyRewards", "Rewards", [calendar] {
    PlayClickSound();
    SetShown(calendar, true);
  });
  Layout(open).Place(20, 400, 200, 64);
}
