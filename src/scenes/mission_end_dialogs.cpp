#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "level/animation_event_handler.h"
#include "level/bezier_animation_custom.h"
#include "level/turn_it.h"
#include "level/tween_manager_3d.h"
#include "mission/gameplay_script_handler.h"
#include "platform/engine/engine.h"
#include "platform/tween/ease.h"
#include "platform/tween/rect_motion.h"
#include "platform/ui/rect_transform.h"
#include "scenes/mission_build.h"
#include "scenes/mission_ui.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using G = Gameplay_Script_Handler;

namespace {

constexpr const char* kCompleteTitle = "MISSION COMPLETE";
constexpr const char* kFailTitle = "MISSION FAILED";
constexpr const char* kEnergyCostText = "A failed mission costs 2 energy bars.";
constexpr const char* kRateText = "Enjoying Steel Drop? Rate us!";
// One of them, at random, consoles the player on the fail dialog.
constexpr const char* kFailTexts[] = {
    "The enemy held the ground this time. Regroup and try again.",
    "Every soldier falls once. Get up and finish the job.",
    "Check your ammo, watch your flanks, and go back in.",
    "The squad is counting on you. Take the position back.",
    "A lost battle is not a lost war. Drop in again.",
};

// The end dialogs' entrance: the box rises into place from a little below while it shrinks to its size.
constexpr float kEntranceSeconds = 0.3f;
constexpr float kEntranceDrop = 40;
constexpr float kEntranceStartScale = 1.1f;
// The complete dialog's stars come in with a short clip once the box has arrived.
constexpr float kStarsClipSeconds = 0.45f;
constexpr int kStars = 3;
// The complete dialog's box and the rows the coin flight joins, from the top of the box.
constexpr float kCompleteWidth = 720, kCompleteHeight = 680;
constexpr float kBalanceRowY = 150;
constexpr float kDoubleRewardY = 420, kDoubleRewardWidth = 400, kDoubleRewardHeight = 64;
// The results block under the energy row: three rows of two label-and-value columns.
constexpr float kResultsY = 262, kResultsRowHeight = 40;
constexpr const char* kNewBestText = "NEW BEST";
// The double reward's coins fly from the double-reward button into the balance's coin, one after another.
constexpr int kFlyingCoins = 5;
constexpr float kCoinFlightSeconds = 0.6f, kCoinFlightStagger = 0.12f;
constexpr float kCoinSize = 36;
// The flight's start (the middle of the double-reward button) on the canvas, and its four curve points
// relative to it, in the library's order: start, control next to the end, control next to the start, end
// (the middle of the balance's coin).
constexpr float kCompleteTop = (ui::kCanvasHeight - kCompleteHeight) / 2;
constexpr float kCoinStartX = ui::kCanvasWidth / 2;
constexpr float kCoinStartY = kCompleteTop + kDoubleRewardY + kDoubleRewardHeight / 2;
constexpr float kCoinRise = kDoubleRewardY + kDoubleRewardHeight / 2 - (kBalanceRowY + 22);
constexpr float kCoinPath[4][2] = {
    {0, 0}, {170, -1.4375f * kCoinRise}, {-150, -0.25f * kCoinRise}, {40, -kCoinRise}};

// A label on the left of a dialog row.
void RowLabel(engine::GameObject& dialog, std::string name, const char* text, float y) {
  auto& label = scene_ui::MakeText(dialog, std::move(name), text, 26, scene_ui::kMuted);
  label.align = ui::TextAlign::Left;
  Layout(label).Place(60, y, 280, 44);
}

// A coin row: its label, a coin and the amount text the controller writes.
ui::Text& CoinRow(engine::GameObject& dialog, const char* labelName, const char* label,
                  const char* amountName, float y, const mission_ui::Theme& theme) {
  RowLabel(dialog, labelName, label, y);
  Layout(scene_ui::MakeImage(dialog, std::string(amountName) + "Coin", {"coin", {40, 40}}))
      .Place(380, y + 2, 40, 40);
  auto& amount = scene_ui::MakeText(dialog, amountName, " 0", 30, theme.accent);
  amount.align = ui::TextAlign::Left;
  Layout(amount).Place(430, y, 230, 44);
  return amount;
}

// An energy row: its label, the lightning and the bar the controller fills.
ui::Image& EnergyRow(engine::GameObject& dialog, const char* barName, float y) {
  RowLabel(dialog, std::string(barName) + "Label", "Energy", y);
  Layout(scene_ui::MakeImage(dialog, std::string(barName) + "Icon", {"energy", {40, 40}}))
      .Place(380, y + 2, 40, 40);
  auto& bar = scene_ui::MakeImage(dialog, barName, {"energy_bar", {230, 28}});
  Layout(bar).Place(430, y + 8, 230, 28);
  return bar;
}

// An end screen: an opaque backdrop over the whole play screen (the level is switched off under it, and the
// controls, the map and the hints must not show around the dialog), hidden until the mission ends, with
// the dialog box in its middle. Returns the box; `screen` is set to the backdrop.
engine::GameObject& EndScreen(MissionBuild& b, const char* name, const mission_ui::Theme& theme, float width,
                              float height, engine::Ref<engine::GameObject>& screen) {
  ui::Panel& backdrop = scene_ui::MakeDialog(b.canvas, name);
  backdrop.color = theme.backdrop;
  Layout(backdrop).Stretch();
  backdrop.gameObject().SetActive(false);
  screen = &backdrop.gameObject();
  ui::Panel& box = scene_ui::MakePanel(backdrop.gameObject(), std::string(name) + "Box", theme.dialog);
  Layout(box).Centre(0.5f, 0.5f, width, height);
  auto& entrance = box.gameObject().AddComponent<TweenManager3D>();
  entrance.isScale = true;
  entrance.startScale = kEntranceStartScale;
  entrance.startY = kEntranceDrop;
  entrance.endY = 0;
  entrance.isZ = false;
  entrance.duration = kEntranceSeconds;
  entrance.ease = tween::Ease::OutBack;
  box.gameObject().AddComponent<tween::RectMotion>();
  return box.gameObject();
}

// The stars of the complete dialog: hidden each time the dialog opens, shown in a row when their clip ends.
void BuildRewardStars(engine::GameObject& dialog, const mission_ui::Theme& theme) {
  auto& stars = scene_ui::MakeGroup(dialog, "rewardStars");
  Layout(stars).Place(228, kDoubleRewardY + 84, 264, 64);
  std::vector<engine::Ref<engine::GameObject>> row;
  for (int i = 0; i < kStars; ++i) {
    auto& star = scene_ui::MakeImage(stars, "rewardStar[" + std::to_string(i) + "]", {"star", {64, 64}});
    star.color = theme.accent;
    Layout(star).Place(100.0f * static_cast<float>(i), 0, 64, 64);
    star.gameObject().SetActive(false);
    row.emplace_back(&star.gameObject());
  }
  auto& reset = stars.AddComponent<TurnIt>();
  reset.TurnItOff = row;
  reset.TurnItOffOnEnable = true;
  auto& clip = stars.AddComponent<ui::Animation>();
  clip.clips = {"stars_in"};
  clip.lengths = {kStarsClipSeconds};
  clip.playAutomatically = true;
  engine::Ref<AnimationEventHandler> reveal(&stars.AddComponent<AnimationEventHandler>());
  clip.AddEndListener([reveal] {
    if (reveal) reveal->DialogueAnimationCompleted();
  });
}

// Launches the double reward's coins each time the coin animation is shown; a coin removes itself when it
// has landed, and coins still flying when the animation is hidden go with it.
class CoinShower : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> path;

  void OnEnable() override {
    for (int i = 0; i < kFlyingCoins; ++i) {
      auto& coin = scene_ui::MakeImage(gameObject(), "flyingCoin", {"coin", {kCoinSize, kCoinSize}});
      Layout(coin).Place(kCoinStartX - kCoinSize / 2, kCoinStartY - kCoinSize / 2, kCoinSize, kCoinSize);
      coin.gameObject().AddComponent<tween::RectMotion>();
      auto& flight = coin.gameObject().AddComponent<BezierAnimationCustom>();
      flight.pathpoints = path;
      flight.Delay = kCoinFlightSeconds + kCoinFlightStagger * static_cast<float>(i);
      // The dialog's world is usually frozen by the time a video has paid.
      flight.ignoreTimeScale = true;
      coins_.emplace_back(&coin.gameObject());
    }
  }
  void OnDisable() override {
    for (const auto& coin : coins_)
      if (coin) engine().Destroy(*coin);
    coins_.clear();
  }

 private:
  std::vector<engine::Ref<engine::GameObject>> coins_;
};

// One result: its label and the value the controller writes, in the left (column 0) or right column.
ui::Text& ResultField(engine::GameObject& dialog, const char* name, const char* label, int column, int row,
                      const mission_ui::Theme& theme) {
  const float x = column == 0 ? 60.0f : 380.0f;
  const float y = kResultsY + kResultsRowHeight * static_cast<float>(row);
  auto& caption = scene_ui::MakeText(dialog, std::string(name) + "Label", label, 24, scene_ui::kMuted);
  caption.align = ui::TextAlign::Left;
  Layout(caption).Place(x, y, 150, 36);
  auto& value = scene_ui::MakeText(dialog, name, "-", 26, theme.accent);
  value.align = ui::TextAlign::Left;
  Layout(value).Place(x + 150, y, 130, 36);
  return value;
}

// The mission's results, and the level's best time with its new-best mark.
void BuildResults(MissionBuild& b, engine::GameObject& dialog, const mission_ui::Theme& theme) {
  G& c = b.controller;
  c.resultKillsText = &ResultField(dialog, "resultKillsText", "Kills", 0, 0, theme);
  c.resultTimeText = &ResultField(dialog, "resultTimeText", "Time", 1, 0, theme);
  c.resultAccuracyText = &ResultField(dialog, "resultAccuracyText", "Accuracy", 0, 1, theme);
  c.resultHeadshotsText = &ResultField(dialog, "resultHeadshotsText", "Headshots", 1, 1, theme);
  c.bestTimeText = &ResultField(dialog, "bestTimeText", "Best time", 0, 2, theme);
  auto& mark = scene_ui::MakeText(dialog, "newBestMark", kNewBestText, 26, theme.accent);
  mark.align = ui::TextAlign::Left;
  Layout(mark).Place(380, kResultsY + 2 * kResultsRowHeight, 280, 36);
  mark.gameObject().SetActive(false);
  c.newBestMark = &mark.gameObject();
}

// The complete dialog: the coins earned and the balance, the energy, the mission's results, the double
// reward and the ways on.
void BuildCompleteDialog(MissionBuild& b, const mission_ui::Theme& theme) {
  auto& dialog =
      EndScreen(b, "level_complete", theme, kCompleteWidth, kCompleteHeight, b.controller.level_complete);
  Layout(scene_ui::MakeText(dialog, "completeTitle", kCompleteTitle, 40, theme.accent)).Place(0, 20, 720, 56);
  b.controller.XpNewText = &CoinRow(dialog, "earnedLabel", "Coins earned", "XpNewText", 96, theme);
  b.controller.Xptext = &CoinRow(dialog, "balanceLabel", "Balance", "Xptext", kBalanceRowY, theme);
  b.controller.LevelCompleteEnergyBar = &EnergyRow(dialog, "LevelCompleteEnergyBar", 206);
  BuildResults(b, dialog, theme);

  // The highlight glows behind the double-reward button once a double reward has been paid.
  auto& glow = scene_ui::MakeImage(dialog, "DoubleRewardHighLighter", {"reward_glow", {420, 92}});
  glow.color = theme.accent;
  Layout(glow).Place(150, kDoubleRewardY - 14, 420, 92);
  auto& animator = glow.gameObject().AddComponent<ui::Animator>();
  animator.SetEnabled(false);
  b.controller.DoubleRewardHighLighter = &animator;
  Layout(scene_ui::MakeButton(dialog, "DoubleCoinRewardedVideoShow", "Double Reward (video)",
                              Call(b.controller, &G::DoubleCoinRewardedVideoShow)))
      .Place((kCompleteWidth - kDoubleRewardWidth) / 2, kDoubleRewardY, kDoubleRewardWidth,
             kDoubleRewardHeight);

  BuildRewardStars(dialog, theme);

  Layout(scene_ui::MakeButton(dialog, "home", "Home", Call(b.controller, &G::home))).Place(60, 580, 260, 64);
  Layout(scene_ui::MakeButton(dialog, "next_button_pressed", "Next",
                              Call(b.controller, &G::next_button_pressed)))
      .Place(400, 580, 260, 64);
}

// The coins flying into the balance of the complete dialog after a double reward: a layer over the canvas
// with the flight's curve points (plain positions, no rect) and the coins while they fly.
void BuildCoinAnimation(MissionBuild& b) {
  auto& coins = scene_ui::MakeGroup(b.canvas, "coinAnim");
  coins.SetActive(false);
  auto& shower = coins.AddComponent<CoinShower>();
  for (std::size_t i = 0; i < std::size(kCoinPath); ++i) {
    auto& point = coins.CreateChild("coinPath[" + std::to_string(i) + "]");
    point.transform().localPosition = {kCoinPath[i][0], kCoinPath[i][1], 0};
    shower.path.emplace_back(&point);
  }
  b.controller.coinAnim = &coins;
}

// The fail dialog: a consolation, the energy left, and Restart or Home.
void BuildFailDialog(MissionBuild& b, const mission_ui::Theme& theme) {
  b.controller.FailTexts.assign(std::begin(kFailTexts), std::end(kFailTexts));
  auto& dialog = EndScreen(b, "level_fail", theme, 720, 480, b.controller.level_fail);
  Layout(scene_ui::MakeText(dialog, "failTitle", kFailTitle, 40, theme.warning)).Place(0, 20, 720, 56);
  auto& consolation = scene_ui::MakeText(dialog, "FailTextBox", "", 26);
  Layout(consolation).Place(40, 90, 640, 100);
  b.controller.FailTextBox = &consolation;
  b.controller.LevelFailEnergyBar = &EnergyRow(dialog, "LevelFailEnergyBar", 210);
  Layout(scene_ui::MakeText(dialog, "energyCostText", kEnergyCostText, 22, scene_ui::kMuted))
      .Place(40, 270, 640, 36);
  Layout(
      scene_ui::MakeButton(dialog, "restart_game_play", "Restart", Call(b.controller, &G::restart_game_play)))
      .Place(80, 380, 260, 64);
  Layout(scene_ui::MakeButton(dialog, "home", "Home", Call(b.controller, &G::home))).Place(380, 380, 260, 64);
}

// The rate prompt, over the complete dialog of level 3.
void BuildRatePrompt(MissionBuild& b, const mission_ui::Theme& theme) {
  auto& dialog = mission_ui::MakeMissionDialog(b.canvas, "rate_us_dialoug", theme, 560, 260);
  b.controller.rate_us_dialoug = &dialog;
  Layout(scene_ui::MakeText(dialog, "rateText", kRateText, 30, theme.accent)).Place(20, 40, 520, 60);
  Layout(scene_ui::MakeButton(dialog, "rateUSButton", "Rate", Call(b.controller, &G::rateUSButton)))
      .Place(40, 170, 220, 60);
  Layout(scene_ui::MakeButton(dialog, "not_now_rate", "Not now", Call(b.controller, &G::not_now_rate)))
      .Place(300, 170, 220, 60);
}

}  // namespace

void BuildMissionEndDialogs(MissionBuild& b) {
  const mission_ui::Theme& theme = mission_ui::ThemeOf(b.halloween);
  BuildCompleteDialog(b, theme);
  BuildCoinAnimation(b);
  BuildFailDialog(b, theme);
  BuildRatePrompt(b, theme);
  // Restart on the fail dialog without the energy for it opens the go-home dialog: it must be drawn over
  // the end dialogs, not under them.
  if (b.controller.GoToHomeDialogue) mission_ui::RaiseToTop(*b.controller.GoToHomeDialogue);
}
