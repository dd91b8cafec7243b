#include <string>

#include "frontend/daily_bonus_handler.h"
#include "frontend/total_coinshandler.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "scenes/main_menu_build.h"
#include "scenes/main_menu_economy_content.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using ui::SetShown;

namespace {

// A coin label that shows the balance each time its panel opens.
void BuildCoinLabel(engine::GameObject& parent, float x, float y) {
  Layout(scene_ui::MakeImage(parent, "coinIcon", {"coin", {36, 36}})).Place(x, y + 2, 36, 36);
  auto& text = scene_ui::MakeText(parent, "totalCoinsText", "0", 28, scene_ui::kGold);
  text.align = ui::TextAlign::Left;
  Layout(text).Place(x + 44, y, 160, 40);
  auto& label = text.gameObject().AddComponent<TotalCoinshandler>();
  label.totalCoinsText = &text;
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
  Layout(panel).Centre(0.5f, 0.5f, 600, 400);
  panel.SetActive(false);
  bonus.dailyBonusAnimation = &panel;
  Layout(scene_ui::MakeText(panel, "bonusTitle", "Bonus", 40, scene_ui::kGold)).Place(0, 20, 600, 56);
  const std::string text = "Free coins every " + std::to_string(kBonusIntervalSeconds / 3600) +
                           " hours!\nYour first bonus pays " + std::to_string(kFirstBonusCoins) + " coins.";
  Layout(scene_ui::MakeText(panel, "bonusText", text, 26)).Place(30, 90, 540, 110);
  BuildCoinLabel(panel, 200, 210);
  auto& collect =
      scene_ui::MakeButton(panel, "collect", "Collect", Call(bonus, &DailyBonusHandler::DailyBonus));
  Layout(collect).Place(60, 300, 220, 64);
  bonus.collect = &collect.gameObject();
  engine::Ref<engine::GameObject> shownPanel = &panel;
  auto show = [shownPanel](bool shown) {
    return [shownPanel, shown] {
      PlayClickSound();
      SetShown(shownPanel, shown);
    };
  };
  Layout(scene_ui::MakeButton(panel, "closeDailyBonus", "Close", show(false))).Place(320, 300, 220, 64);

  if (!b.mainPanel) return;
  auto& button = scene_ui::MakeButton(*b.mainPanel, "dailybonusButtonAnimation", "Bonus", show(true));
  Layout(button).Place(20, 290, 200, 64);
  button.gameObject().AddComponent<ui::Animator>().SetEnabled(false);
  bonus.dailybonusButtonAnimation = &button.gameObject();
  auto& countdown = scene_ui::MakeText(*b.mainPanel, "dailyBonusText", "", 22, scene_ui::kMuted);
  Layout(countdown).Place(20, 356, 200, 30);
  bonus.dailyBonusText = &countdown;
}
