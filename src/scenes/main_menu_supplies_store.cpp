/*
 * Builds a hidden panel of four offers, two bought for cash and two earned by watching a video,
 * and wires each button to the StoreHandlerScript on that panel. The component is handed its
 * settings, texts and dialog during the build, and the clicks then go to its methods. The weapon
 * screen opens and closes the panel, so that screen has to be built first and already be stored in
 * the menu.
 */
#include <string>

#include "loadout/store_handler_script.h"
#include "loadout/weapon_selection_script.h"
#include "scenes/main_menu_build.h"
#include "scenes/main_menu_economy_content.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using S = StoreHandlerScript;

namespace {

// The result dialog of the two cash offers, over the four offers whole.
void BuildResultDialog(S& store, engine::GameObject& panel) {
  // A child of the panel, made after the offers so that it lies on top of them. On a panel 720
  // high it spans 160 to 560, while the offers run from 176 (0.3 * 720 - 40) to about 558 (0.72 *
  // 720 + 40), so none sticks out above or below.
  auto& dialog = scene_ui::MakeDialog(panel, "TextDialogue").gameObject();
  Layout(dialog).Centre(0.5f, 0.5f, 640, 400);
  dialog.SetActive(false);
  store.TextDialogue = &dialog;
  auto& warning = scene_ui::MakeText(dialog, "WarningText", "", 28);
  Layout(warning).Place(40, 100, 560, 120);
  store.WarningText = &warning;
  Layout(
      scene_ui::MakeButton(dialog, "WarningDialogue(false)", "OK", Call(store, &S::WarningDialogue, false)))
      .Place(220, 290, 200, 64);
}

}  // namespace

// The supplies store, opened over the weapon screen by its Supplies button (the weapon screen's
// onStoreClick) and drawn over it.
void BuildSuppliesStore(MainMenuBuild& b) {
  using namespace economy_content;
  auto& panel = scene_ui::MakePanel(b.canvas, "_storeDialogue", scene_ui::kPanel).gameObject();
  panel.SetActive(false);
  auto& store = panel.AddComponent<S>();
  store.testing = kStoreTesting;
  // The same two constants go into the button labels below, so the price shown and the price the
  // component holds change together.
  store.priceOfHealth = kDoubleHealthPrice;
  store.priceOfGernades = kThreeGrenadesPrice;

  Layout(scene_ui::MakeText(panel, "suppliesTitle", "Supplies", 48, scene_ui::kGold))
      .Centre(0.5f, 0.08f, 600, 64);
  auto& cash = scene_ui::MakeText(panel, "cashText", "0", 30, scene_ui::kGold);
  Layout(cash).Place(900, 36, 340, 40);
  store.cashText = &cash;
  auto& grenades = scene_ui::MakeText(panel, "gernadeText", "0", 30);
  Layout(grenades).Place(900, 84, 340, 40);
  store.gernadeText = &grenades;
  Layout(scene_ui::MakeText(panel, "cashLabel", "Cash", 24, scene_ui::kMuted)).Place(760, 36, 140, 40);
  Layout(scene_ui::MakeText(panel, "grenadesLabel", "Grenades", 24, scene_ui::kMuted))
      .Place(760, 84, 140, 40);

  auto& health = scene_ui::MakeButton(panel, "DoubleHealthBtn",
                                      "Double Health: " + std::to_string(kDoubleHealthPrice) + " Cash",
                                      Call(store, &S::DoubleHealth));
  Layout(health).Centre(0.5f, 0.3f, 480, 80);
  store.DoubleHealthBtn = &health.gameObject();
  Layout(scene_ui::MakeButton(panel, "Buy3Gernades",
                              "3 Grenades: " + std::to_string(kThreeGrenadesPrice) + " Cash",
                              Call(store, &S::Buy3Gernades)))
      .Centre(0.5f, 0.44f, 480, 80);
  Layout(scene_ui::MakeButton(panel, "WatchVideoClickedForCash",
                              "Watch a Video: +" + std::to_string(S::kVideoCash) + " Cash",
                              Call(store, &S::WatchVideoClickedForCash)))
      .Centre(0.5f, 0.58f, 480, 80);
  Layout(scene_ui::MakeButton(panel, "WatchVideoClickedForGernades", "Watch a Video: +1 Grenade",
                              Call(store, &S::WatchVideoClickedForGernades)))
      .Centre(0.5f, 0.72f, 480, 80);

  BuildResultDialog(store, panel);

  // Opened and closed by the weapon screen, which also hides and shows its weapon and controls.
  WeaponSelectionScript* weapons =
      b.menu.WeaponSelection ? b.menu.WeaponSelection->GetComponent<WeaponSelectionScript>() : nullptr;
  // With no weapon screen there is nothing to hand the panel to: it is left hidden, and Back would
  // have no screen to return to.
  if (!weapons) return;
  weapons->_storeDialogue = &panel;
  auto& back = scene_ui::MakeButton(panel, "onStoreClick(false)", "Back",
                                    Call(*weapons, &WeaponSelectionScript::onStoreClick, false));
  Layout(back).Place(40, 28, 160, 56);
}
