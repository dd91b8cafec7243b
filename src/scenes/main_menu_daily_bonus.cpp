#include <string>

#include "frontend/daily_bonus_handler.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "scenes/main_menu_build.h"
#include "scenes/main_menu_economy_content.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using ui::SetShown;

namespace {

// What collecting pays, beside a coin: "+200", or the next bonus while this one is not due.
void BuildPayLabel(DailyBonusHandler& bonus, engine::GameObject& parent, float x, float y) {
  Layout(scene_ui::MakeImage(parent, "coinIcon", {"coin", {36, 36}})).Place(x, y + 2, 36, 36);
  auto& text = scene_ui::MakeText(parent, "collectAmountText", "", 26, scene_ui::kGold);
  text.align = ui::TextAlign::Left;
  Layout(text).Place(x + 44, y, 600, 40);
  bonus.collectAmountText = &text;
}

}  // namespace

// The coin bonus: its button (with the countdown under it) on the main panel and its panel over the menu.
// The handler sits on an object that is never hidden, so that its countdown keeps running while other
// screens are shown.
void BuildDailyBonus(MainMenuBuild& b) {
  using namespace economy_content;
  auto& holder = b.canvas.CreateChild("DailyBonusHandler");
  auto& bonus = holder.AddComponent<DailyBonusHandler>();
  bonus.timeGap = kBonusIntervalSeconds;
  bonus.FirstTimedailyBonusAmount = kFirstBonusCoins;
  bonus.RegulardailyBonusAmount = kRegularBonusCoins;

  auto& panel = scene_ui::MakeDialog(holder, "dailyBonusAnimation").gameObject();
  scene_ui::PlaceMenuDialog(panel, 300);
  panel.SetActive(false);
  bonus.dailyBonusAnimation = &panel;
  scene_ui::MakeDialogTitle(panel, "bonusTitle", "Bonus");
  const std::string text = "Free coins every " + std::to_string(kBonusIntervalSeconds / 3600) +
                           " hours!\nYour first bonus pays " + std::to_string(kFirstBonusCoins) + " coins.";
  Layout(scene_ui::MakeText(panel, "bonusText", text, 26)).Place(40, 76, 720, 76);
  BuildPayLabel(bonus, panel, 100, 160);
  auto& collect =
      scene_ui::MakeButton(panel, "collect", "Collect", Call(bonus, &DailyBonusHandler::DailyBonus));
  Layout(collect).Place(160, 220, 220, 64);
  bonus.collect = &collect.gameObject();
  engine::Ref<engine::GameObject> shownPanel = &panel;
  engine::Ref<DailyBonusHandler> handler = &bonus;
  auto show = [shownPanel, handler](bool shown) {
    return [shownPanel, handler, shown] {
      PlayClickSound();
      if (shown && handler) handler->ShowWhatCollectPays();
      SetShown(shownPanel, shown);
    };
  };
  Layout(scene_ui::MakeButton(panel, "closeDailyBonus", "Close", show(false))).Place(420, 220, 220, 64);

  if (!b.mainPanel) return;
  auto& button = scene_ui::MakeButton(*b.mainPanel, "dailybonusButtonAnimation", "Bonus", show(true));
  Layout(button).Place(20, 290, 200, 64);
  button.gameObject().AddComponent<ui::Animator>().SetEnabled(false);
  bonus.dailybonusButtonAnimation = &button.gameObject();
  auto& countdown = scene_ui::MakeText(*b.mainPanel, "dailyBonusText", "", 24, scene_ui::kMuted);
  Layout(countdown).Place(20, 356, 200, 36);
  bonus.dailyBonusText = &countdown;
}
