#include <string>

#include "ads/nimbo_ads_manager.h"
#include "frontend/menus_script_handler.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "scenes/main_menu_build.h"
#include "scenes/main_menu_play_content.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using M = Menus_Script_Handler;
using ui::SetShown;

namespace {

using ObjectRef = engine::Ref<engine::GameObject>;

constexpr float kDialogHeight = 362;
// The packs and the video, two by two, on the dialog: the notices cover this block whole.
constexpr ui::Rect kPackBlock{40, 136, 720, 150};

// A click that shows or hides `object`.
std::function<void()> Show(ObjectRef object, bool shown) {
  // Captures the reference by value, since the click comes after the builder has returned.
  return [object, shown] {
    PlayClickSound();
    SetShown(object, shown);
  };
}

// The energy bar at the top left of the main panel, with the button that opens the refill dialog.
void BuildEnergyBar(MainMenuBuild& b, const ObjectRef& dialog) {
  if (!b.mainPanel) return;
  auto& bar = scene_ui::MakePanel(*b.mainPanel, "energyBar", scene_ui::kDialog);
  Layout(bar).Place(20, 20, 330, 56);
  Layout(scene_ui::MakeImage(bar.gameObject(), "energyIcon", {"energy", {40, 40}})).Place(10, 8, 40, 40);
  auto& fill = scene_ui::MakeImage(bar.gameObject(), "EnergyFiller", {"energy_bar", {200, 28}});
  Layout(fill).Place(58, 14, 200, 28);
  b.menu.EnergyFiller = &fill;
  auto& open =
      scene_ui::MakeButton(bar.gameObject(), "openEnergy", "+",
                           scene_ui::Then(Show(dialog, true), [] { NimboAdsManager::ShowRectBanner(); }));
  Layout(open).Place(270, 4, 52, 48);
}

// The refill dialog: the three coin packs and the video.
void BuildRefillDialog(MainMenuBuild& b, engine::GameObject& dialog) {
  scene_ui::MakeDialogTitle(dialog, "energyTitle", play_content::kEnergyTitle);
  Layout(scene_ui::MakeText(dialog, "energyText", play_content::kEnergyText, 24, scene_ui::kMuted))
      .Place(40, 72, 720, 56);
  // Two by two, clear of the dialog's left edge, where the banner shown with the dialog may lie over it;
  // the right column is wider for the video's longer label.
  const auto place = [](ui::Button& button, int i) {
    const bool right = i % 2 == 1;
    Layout(button).Place(kPackBlock.x + (right ? 356 : 24), kPackBlock.y + 4 + static_cast<float>(i / 2) * 76,
                         right ? 360 : 320, 60);
  };
  void (M::*const packs[])() = {&M::Get2EnergyBars, &M::Get4EnergyBars, &M::Get6EnergyBars};
  for (std::size_t i = 0; i < std::size(packs); ++i) {
    const auto& pack = play_content::kEnergyPacks[i];
    place(scene_ui::MakeButton(dialog, pack.name, pack.label, Call(b.menu, packs[i])), static_cast<int>(i));
  }
  auto& video = scene_ui::MakeButton(dialog, "showRewardedAd(false)", play_content::kEnergyVideoLabel,
                                     Call(b.menu, &M::showRewardedAd, false));
  place(video, 3);

  auto& close = scene_ui::MakeButton(dialog, "closeEnergy", "Close",
                                     scene_ui::Then(Show(&dialog, false), Call(b.menu, &M::HideBigBanner)));
  Layout(close).Place(300, 292, 200, 56);
  // Beside Close: the bars the player holds now.
  auto& bars = scene_ui::MakeText(dialog, "EnergyBarsText", "", 24, scene_ui::kGold);
  bars.align = ui::TextAlign::Left;
  Layout(bars).Place(kPackBlock.x + 24, 302, 236, 36);
  b.menu.EnergyBarsText = &bars;
}

// A notice over the dialog's packs, covering them whole; with `closable` it has its own OK, otherwise the
// menu hides it.
engine::GameObject& BuildNotice(MainMenuBuild& b, const char* name, const char* text, bool closable) {
  auto& notice = scene_ui::MakeDialog(b.canvas, name).gameObject();
  const ui::Rect& area = scene_ui::kMenuDialogArea;
  Layout(notice).Place(area.x + kPackBlock.x, area.y + (area.h - kDialogHeight) / 2 + kPackBlock.y,
                       kPackBlock.w, kPackBlock.h);
  notice.SetActive(false);
  Layout(scene_ui::MakeText(notice, std::string(name) + "Text", text, 28))
      .Place(20, closable ? 14 : 45, kPackBlock.w - 40, 60);
  if (closable)
    Layout(scene_ui::MakeButton(notice, std::string("close") + name, "OK", Show(&notice, false)))
        .Place((kPackBlock.w - 200) / 2, 84, 200, 56);
  return notice;
}

}  // namespace

// The energy bar, its refill dialog and the dialog's three notices.
void BuildEnergy(MainMenuBuild& b) {
  auto& dialog = scene_ui::MakeDialog(b.canvas, "EnergyFillerDialogue").gameObject();
  scene_ui::PlaceMenuDialog(dialog, kDialogHeight);
  dialog.SetActive(false);
  b.menu.EnergyFillerDialogue = &dialog;
  BuildRefillDialog(b, dialog);
  BuildEnergyBar(b, &dialog);

  b.menu.GetsomeCoins = &BuildNotice(b, "GetsomeCoins", play_content::kNotEnoughCoinsText, true);
  b.menu.EnergyFull = &BuildNotice(b, "EnergyFull", play_content::kEnergyFullText, true);
  b.menu.EnergyFilledPopup = &BuildNotice(b, "EnergyFilledPopup", play_content::kEnergyFilledText, false);
}
