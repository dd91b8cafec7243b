/*
 * Builds the energy bar, the refill dialog it opens and the notices, and hands them to the menu
 * controller through its fields. The dialog is created first because the bar's + button keeps a
 * reference to it. The pack and video buttons call the controller, while opening and closing go
 * through small click functions made here.
 */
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
  // With no main panel the bar is skipped and EnergyFiller is not set here; the dialog and notices
  // are still built.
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
  Layout(open).Place(270, 6, 50, 44);
}

// The refill dialog: the three coin packs and the video.
void BuildRefillDialog(MainMenuBuild& b, engine::GameObject& dialog) {
  Layout(scene_ui::MakeText(dialog, "energyTitle", play_content::kEnergyTitle, 40, scene_ui::kGold))
      .Place(0, 20, 640, 56);
  Layout(scene_ui::MakeText(dialog, "energyText", play_content::kEnergyText, 22, scene_ui::kMuted))
      .Place(30, 80, 580, 40);
  // Paired with kEnergyPacks by position, so reordering only one of the two would put one pack's
  // label on another pack's method.
  void (M::*const packs[])() = {&M::Get2EnergyBars, &M::Get4EnergyBars, &M::Get6EnergyBars};
  // The packs sit at 140, 216 and 292, which leaves y at 368 for the video button, ending at 428
  // above Close at 460. A fourth pack would push the video button down to 444, into Close.
  float y = 140;
  for (std::size_t i = 0; i < std::size(packs); ++i) {
    const auto& pack = play_content::kEnergyPacks[i];
    Layout(scene_ui::MakeButton(dialog, pack.name, pack.label, Call(b.menu, packs[i])))
        .Place(120, y, 400, 60);
    y += 76;
  }
  auto& video = scene_ui::MakeButton(dialog, "showRewardedAd(false)", play_content::kEnergyVideoLabel,
                                     Call(b.menu, &M::showRewardedAd, false));
  Layout(video).Place(120, y, 400, 60);

  auto& close = scene_ui::MakeButton(dialog, "closeEnergy", "Close",
                                     scene_ui::Then(Show(&dialog, false), Call(b.menu, &M::HideBigBanner)));
  Layout(close).Place(220, 460, 200, 52);
}

// A notice over the dialog; with `closable` it has its own OK, otherwise the menu hides it.
engine::GameObject& BuildNotice(MainMenuBuild& b, const char* name, const char* text, bool closable) {
  auto& notice = scene_ui::MakeDialog(b.canvas, name).gameObject();
  // The OK button spans 140 to 196, so only the closable form needs the height of 220; the text
  // ends at 94 and fits in 120.
  Layout(notice).Centre(0.5f, 0.5f, 520, closable ? 220 : 120);
  notice.SetActive(false);
  Layout(scene_ui::MakeText(notice, std::string(name) + "Text", text, 28)).Place(20, 24, 480, 70);
  if (closable)
    Layout(scene_ui::MakeButton(notice, std::string("close") + name, "OK", Show(&notice, false)))
        .Place(160, 140, 200, 56);
  return notice;
}

}  // namespace

// The energy bar, its refill dialog and the dialog's three notices.
void BuildEnergy(MainMenuBuild& b) {
  auto& dialog = scene_ui::MakeDialog(b.canvas, "EnergyFillerDialogue").gameObject();
  Layout(dialog).Centre(0.5f, 0.5f, 640, 540);
  dialog.SetActive(false);
  b.menu.EnergyFillerDialogue = &dialog;
  BuildRefillDialog(b, dialog);
  BuildEnergyBar(b, &dialog);

  // The notices hang under the canvas, not under the dialog, so hiding the dialog doesn't hide
  // them.
  b.menu.GetsomeCoins = &BuildNotice(b, "GetsomeCoins", play_content::kNotEnoughCoinsText, true);
  b.menu.EnergyFull = &BuildNotice(b, "EnergyFull", play_content::kEnergyFullText, true);
  b.menu.EnergyFilledPopup = &BuildNotice(b, "EnergyFilledPopup", play_content::kEnergyFilledText, false);
}
