#include <algorithm>
#include <iterator>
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

// The calendar over the main panel: its title band, the row of the five days, the countdown and Claim.
constexpr float kCalendarWidth = scene_ui::kMenuDialogArea.w, kCalendarHeight = 410;
constexpr ui::Rect kStrip{12, 76, kCalendarWidth - 24, 196};
// The five tiles fit the strip side by side, Day 1 at its left, the row centred (more days than fit would
// start at the strip's left and scroll).
constexpr float kTileWidth = 140, kTileHeight = 184, kTileGap = 12, kPicture = 80;
constexpr auto kDays = static_cast<float>(std::size(economy_content::kCalendarRewards));
constexpr float kTileMargin = std::max(0.0f, (kStrip.w - (kDays * kTileWidth + (kDays - 1) * kTileGap)) / 2);

// The tile template: one day tile at `position` in the tile row.
DailyRewardUI& BuildTile(engine::GameObject& group, int position) {
  auto& tile = scene_ui::MakePanel(group, "dailyReward", scene_ui::kPanel).gameObject();
  Layout(tile).Place(kTileMargin + static_cast<float>(position) * (kTileWidth + kTileGap),
                     (kStrip.h - kTileHeight) / 2, kTileWidth, kTileHeight);
  auto& tileUi = tile.AddComponent<DailyRewardUI>();
  tileUi.showRewardName = economy_content::kCalendarShowsRewardNames;
  tileUi.LockImage = {"reward_locked", {kPicture, kPicture}};
  tileUi.ClaimImage = {"reward_claimed", {kPicture, kPicture}};

  const float picture_x = (kTileWidth - kPicture) / 2;
  auto& day = scene_ui::MakeText(tile, "textDay", "", 26, scene_ui::kGold);
  Layout(day).Place(0, 6, kTileWidth, 34);
  tileUi.textDay = &day;
  auto& picture = scene_ui::MakeImage(tile, "imageReward", {});
  Layout(picture).Place(picture_x, 42, kPicture, kPicture);
  tileUi.imageReward = &picture;
  // Two lines of 24 (a character reward's name wraps).
  auto& reward = scene_ui::MakeText(tile, "textReward", "", 24);
  Layout(reward).Place(4, 124, kTileWidth - 8, 56);
  tileUi.textReward = &reward;
  auto& overlay = scene_ui::MakeImage(tile, "imageRewardBackground", {});
  Layout(overlay).Place(picture_x, 42, kPicture, kPicture);
  tileUi.imageRewardBackground = &overlay;
  return tileUi;
}

// The pop-up that says what a claim gave: over the whole calendar under its title band, whose balance shows
// what the claim paid.
void BuildRewardPopup(DailyRewardsInterface& panelUi, engine::GameObject& canvas) {
  auto& popup = scene_ui::MakeDialog(canvas, "panelReward").gameObject();
  const float height = kCalendarHeight - scene_ui::kTitleBandHeight;
  Layout(popup).Place(0, scene_ui::kTitleBandHeight, kCalendarWidth, height);
  popup.SetActive(false);
  panelUi.panelReward = &popup;
  auto& picture = scene_ui::MakeImage(popup, "imageReward", {});
  Layout(picture).Place((kCalendarWidth - 128) / 2, 24, 128, 128);
  panelUi.imageReward = &picture;
  auto& text = scene_ui::MakeText(popup, "textReward", "", 30, scene_ui::kGold);
  Layout(text).Place(20, 168, kCalendarWidth - 40, 50);
  panelUi.textReward = &text;
  auto& paid = scene_ui::MakeText(popup, "textPaid", "", 24, scene_ui::kGold);
  Layout(paid).Place(20, 222, kCalendarWidth - 40, 32);
  panelUi.textPaid = &paid;
  auto& ok = scene_ui::MakeButton(popup, "buttonCloseReward", "OK", nullptr);
  Layout(ok).Place((kCalendarWidth - 200) / 2, height - 84, 200, 64);
  panelUi.buttonCloseReward = &ok;
}

// The test tools, shown only when the calendar's debug setting is on, over the countdown.
void BuildDebugPanel(DailyRewardsInterface& panelUi, engine::GameObject& canvas) {
  auto& panel = scene_ui::MakePanel(canvas, "panelDebug", scene_ui::kBackdrop).gameObject();
  Layout(panel).Place(kStrip.x, 274, kStrip.w, 56);
  panelUi.panelDebug = &panel;
  struct Entry {
    const char* name;
    const char* label;
    DailyRewardsInterface::ButtonRef DailyRewardsInterface::*field;
  };
  const Entry tools[] = {{"buttonAdvanceDay", "+1 Day", &DailyRewardsInterface::buttonAdvanceDay},
                         {"buttonAdvanceHour", "+1 Hour", &DailyRewardsInterface::buttonAdvanceHour},
                         {"buttonReset", "Reset", &DailyRewardsInterface::buttonReset},
                         {"buttonReloadScene", "Reload", &DailyRewardsInterface::buttonReloadScene}};
  float x = 8;
  for (const Entry& e : tools) {
    auto& button = scene_ui::MakeButton(panel, e.name, e.label, nullptr);
    Layout(button).Place(x, 4, 184, 48);
    panelUi.*e.field = &button;
    x += 192;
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
  panelUi.dailyRewardTemplate = BuildTile;
  panelUi.WatchVideo = {"claim_watch_video", {48, 48}};
  panelUi.Getit = {"claim_get_it", {48, 48}};

  auto& canvas = scene_ui::MakeDialog(holder, "canvas").gameObject();
  scene_ui::PlaceMenuDialog(canvas, kCalendarHeight);
  panelUi.canvas = &canvas;
  scene_ui::MakeDialogTitle(canvas, "calendarTitle", "Daily Rewards");
  Layout(scene_ui::MakeImage(canvas, "coinIcon", {"coin", {36, 36}})).Place(20, 14, 36, 36);
  auto& coins = scene_ui::MakeText(canvas, "totalCoinsText", "0", 28, scene_ui::kGold);
  coins.align = ui::TextAlign::Left;
  Layout(coins).Place(64, 12, 160, 40);
  coins.gameObject().AddComponent<TotalCoinshandler>().totalCoinsText = &coins;
  auto& closeWindow = scene_ui::MakeButton(canvas, "buttonCloseWindow", "X", nullptr);
  Layout(closeWindow).Place(kCalendarWidth - 72, 8, 56, 48);
  panelUi.buttonCloseWindow = &closeWindow;

  auto& list = scene_ui::MakeGroup(canvas, "scrollRect");
  Layout(list).Place(kStrip.x, kStrip.y, kStrip.w, kStrip.h);
  auto& scroll = list.AddComponent<ui::ScrollList>();
  auto& group = scene_ui::MakeGroup(list, "dailyRewardsGroup");
  scroll.content = &group;
  panelUi.scrollRect = &scroll;
  panelUi.dailyRewardsGroup = &group;

  auto& due = scene_ui::MakeText(canvas, "textTimeDue", "", 28);
  Layout(due).Place(20, 280, kCalendarWidth - 40, 40);
  panelUi.textTimeDue = &due;
  const ui::Rect button{(kCalendarWidth - 220) / 2, 330, 220, 64};
  auto& claim = scene_ui::MakeButton(canvas, "buttonClaim", "Claim", nullptr);
  Layout(claim).Place(button.x, button.y, button.w, button.h);
  Layout(scene_ui::MakeText(claim.gameObject(), "claimText", "Claim", 28)).Place(64, 12, 142, 40);
  Layout(scene_ui::MakeImage(claim.gameObject(), "claimLook", panelUi.Getit)).Place(12, 8, 48, 48);
  panelUi.buttonClaim = &claim;
  auto& close = scene_ui::MakeButton(canvas, "buttonClose", "Close", nullptr);
  Layout(close).Place(button.x, button.y, button.w, button.h);
  panelUi.buttonClose = &close;

  BuildDebugPanel(panelUi, canvas);
  BuildRewardPopup(panelUi, canvas);

  if (!b.mainPanel) return;
  engine::Ref<engine::GameObject> calendar = &canvas;
  auto& open = scene_ui::MakeButton(*b.mainPanel, "openDailyRewards", "Rewards", [calendar] {
    PlayClickSound();
    SetShown(calendar, true);
  });
  Layout(open).Place(20, 400, 200, 64);
}
