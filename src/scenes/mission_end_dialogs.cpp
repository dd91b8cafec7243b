#include <iterator>
#include <string>
#include <utility>

#include "mission/gameplay_script_handler.h"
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
  return box.gameObject();
}

// The complete dialog: the coins earned and the balance, the energy, the double reward and the ways on.
void BuildCompleteDialog(MissionBuild& b, const mission_ui::Theme& theme) {
  auto& dialog = EndScreen(b, "level_complete", theme, 720, 560, b.controller.level_complete);
  Layout(scene_ui::MakeText(dialog, "completeTitle", kCompleteTitle, 40, theme.accent)).Place(0, 20, 720, 56);
  b.controller.XpNewText = &CoinRow(dialog, "earnedLabel", "Coins earned", "XpNewText", 96, theme);
  b.controller.Xptext = &CoinRow(dialog, "balanceLabel", "Balance", "Xptext", 150, theme);
  b.controller.LevelCompleteEnergyBar = &EnergyRow(dialog, "LevelCompleteEnergyBar", 206);

  // The highlight glows behind the double-reward button once a double reward has been paid.
  auto& glow = scene_ui::MakeImage(dialog, "DoubleRewardHighLighter", {"reward_glow", {420, 92}});
  glow.color = theme.accent;
  Layout(glow).Place(150, 286, 420, 92);
  auto& animator = glow.gameObject().AddComponent<ui::Animator>();
  animator.SetEnabled(false);
  b.controller.DoubleRewardHighLighter = &animator;
  Layout(scene_ui::MakeButton(dialog, "DoubleCoinRewardedVideoShow", "Double Reward (video)",
                              Call(b.controller, &G::DoubleCoinRewardedVideoShow)))
      .Place(160, 300, 400, 64);

  Layout(scene_ui::MakeButton(dialog, "home", "Home", Call(b.controller, &G::home))).Place(60, 460, 260, 64);
  Layout(scene_ui::MakeButton(dialog, "next_button_pressed", "Next",
                              Call(b.controller, &G::next_button_pressed)))
      .Place(400, 460, 260, 64);
}

// The coins flying into the balance of the complete dialog after a double reward.
void BuildCoinAnimation(MissionBuild& b) {
  auto& coins = scene_ui::MakeImage(b.canvas, "coinAnim", {"coins_flying", {200, 140}});
  Layout(coins).Place(600, 170, 200, 140);
  coins.gameObject().SetActive(false);
  b.controller.coinAnim = &coins.gameObject();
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
