/*
 * Builds the weapon screen and the ways into and out of it. The stands and prices are filled from
 * the weapon table, the controls send their clicks to the WeaponSelectionScript on the panel, and
 * the not-enough-cash dialog leaves through the same onStoreClick as the Supplies button. The main
 * panel and this one trade places: Weapons shows one and hides the other, and Back reverses that.
 * The supplies store finds the screen through b.menu.WeaponSelection, so this part has to run
 * before that one.
 */
#include <string>

#include "loadout/weapon_selection_script.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "scenes/main_menu_build.h"
#include "scenes/main_menu_economy_content.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using W = WeaponSelectionScript;
using ui::SetShown;

namespace {

// Gives each repeated object its own name from the list and position: "_weapons" and 2 make
// "_weapons[2]".
std::string Indexed(const char* field, std::size_t i) {
  return std::string(field) + "[" + std::to_string(i) + "]";
}

// One display stand per weapon, all in the same place; each holds its weapon's model. The names sit above.
void BuildStands(W& screen, engine::GameObject& panel) {
  // The three lists grow together, one entry per weapon, so index i means the same weapon in
  // _weapons, _weaponNames and _prices. An entry skipped in one would pair later models with the
  // wrong names or prices.
  std::size_t i = 0;
  for (const auto& weapon : economy_content::kWeapons) {
    auto& stand = scene_ui::MakeGroup(panel, Indexed("weaponStand", i));
    Layout(stand).Centre(0.5f, 0.47f, 440, 240);
    auto& model = scene_ui::MakeImage(stand, Indexed("_weapons", i), {weapon.model, {400, 200}});
    Layout(model).Centre(0.5f, 0.5f, 400, 200);
    screen._weapons.emplace_back(&model.gameObject());

    auto& name = scene_ui::MakeText(panel, Indexed("_weaponNames", i), weapon.name, 40, scene_ui::kGold);
    Layout(name).Centre(0.5f, 0.2f, 600, 56);
    screen._weaponNames.emplace_back(&name.gameObject());
    screen._prices.push_back(weapon.price);
    ++i;
  }
}

// The controls: arrows, lock, price, Buy or Select, the supplies store and the way back.
void BuildControls(MainMenuBuild& b, W& screen, engine::GameObject& panel) {
  auto& controls = scene_ui::MakeGroup(panel, "_dialogue");
  screen._dialogue = &controls;

  Layout(scene_ui::MakeButton(controls, "LeftButtonPressed", "<", Call(screen, &W::LeftButtonPressed)))
      .Centre(0.5f, 0.47f, 90, 90, -330, 0);
  Layout(scene_ui::MakeButton(controls, "RightButtonPressed", ">", Call(screen, &W::RightButtonPressed)))
      .Centre(0.5f, 0.47f, 90, 90, 330, 0);

  auto& lock = scene_ui::MakeImage(controls, "_lockedImage", {"weapon_lock", {96, 96}});
  Layout(lock).Centre(0.5f, 0.47f, 96, 96, 150, -70);
  screen._lockedImage = &lock.gameObject();

  auto& price = scene_ui::MakeText(controls, "PriceText", "", 32, scene_ui::kGold);
  Layout(price).Centre(0.5f, 0.7f, 300, 44);
  screen.PriceText = &price;

  // Buy and Select take the same rect. The script gets both game objects so that one can stand in
  // the other's place; with both visible, Select, made later, would lie over Buy.
  auto& buy = scene_ui::MakeButton(controls, "_buyImage", "Buy", Call(screen, &W::BuyWeapon));
  Layout(buy).Centre(0.5f, 0.8f, 240, 64);
  screen._buyImage = &buy.gameObject();
  auto& select =
      scene_ui::MakeButton(controls, "_selectImage", "Select", Call(screen, &W::SelectButtonPressed));
  Layout(select).Centre(0.5f, 0.8f, 240, 64);
  screen._selectImage = &select.gameObject();

  auto& store =
      scene_ui::MakeButton(controls, "onStoreClick(true)", "Supplies", Call(screen, &W::onStoreClick, true));
  Layout(store).Place(1040, 600, 200, 64);

  engine::Ref<engine::GameObject> weapons = &panel, mainPanel = b.mainPanel;
  auto& back = scene_ui::MakeButton(controls, "closeWeaponSelection", "Back", [weapons, mainPanel] {
    PlayClickSound();
    SetShown(weapons, false);
    SetShown(mainPanel, true);
  });
  Layout(back).Place(40, 28, 160, 56);
}

// Shown instead of the weapon and its controls when the cash is short; its buttons bring them back
// through the store operation. It stays between the arrows and above the price.
void BuildNotEnoughCash(W& screen, engine::GameObject& panel) {
  auto& dialog = scene_ui::MakeDialog(panel, "_notEnoughCoins").gameObject();
  // Half the width is 280, and the arrows begin 285 from the centre (330 - 45). On a panel 720
  // high the dialog ends at 480, just above the price text, whose top is at 482 (0.7 * 720 - 22).
  Layout(dialog).Centre(0.5f, 0.5f, 560, 240);
  dialog.SetActive(false);
  screen._notEnoughCoins = &dialog;
  Layout(scene_ui::MakeText(dialog, "notEnoughCashText", economy_content::kNotEnoughCashText, 28))
      .Place(20, 24, 520, 100);

  engine::Ref<engine::GameObject> notEnough = &dialog;
  // Makes the click action of both buttons. The dialog is hidden explicitly because it hangs on
  // the panel and not on the controls group, so switching that group leaves it alone.
  auto leaveTo = [notEnough, &screen](bool store) {
    return scene_ui::Then([notEnough] { SetShown(notEnough, false); }, Call(screen, &W::onStoreClick, store));
  };
  Layout(scene_ui::MakeButton(dialog, "onStoreClick(false)", "OK", leaveTo(false))).Place(60, 148, 200, 64);
  Layout(scene_ui::MakeButton(dialog, "onStoreClick(true)", "Get Cash", leaveTo(true)))
      .Place(300, 148, 200, 64);
}

}  // namespace

// The weapon screen, a full screen reached from the main panel's Weapons button. The screen wakes (and
// reads the profile) the first time it is shown.
void BuildWeaponScreen(MainMenuBuild& b) {
  auto& panel = scene_ui::MakePanel(b.canvas, "WeaponSelection", scene_ui::kPanel).gameObject();
  panel.SetActive(false);
  b.menu.WeaponSelection = &panel;
  auto& screen = panel.AddComponent<W>();
  // BuildStands appends the prices, so the list has to start empty; a leftover entry would shift
  // the prices against their weapons.
  screen._prices.clear();

  Layout(scene_ui::MakeText(panel, "weaponsTitle", "Weapons", 48, scene_ui::kGold))
      .Centre(0.5f, 0.08f, 600, 64);
  Layout(scene_ui::MakeImage(panel, "cashIcon", {"cash", {40, 40}})).Place(1050, 36, 40, 40);
  auto& cash = scene_ui::MakeText(panel, "TotalCashText", "0", 30, scene_ui::kGold);
  cash.align = ui::TextAlign::Right;
  Layout(cash).Place(1096, 36, 150, 40);
  screen.TotalCashText = &cash;

  BuildStands(screen, panel);
  BuildControls(b, screen, panel);
  BuildNotEnoughCash(screen, panel);

  // Made last, so that it covers the stands, the controls and the dialog when shown.
  auto& loading = scene_ui::MakePanel(panel, "_loadingObject", scene_ui::kBackdrop).gameObject();
  Layout(scene_ui::MakeText(loading, "weaponLoadingText", "Loading...", 36)).Centre(0.5f, 0.5f, 400, 60);
  loading.SetActive(false);
  screen._loadingObject = &loading;

  if (b.mainPanel) {
    engine::Ref<engine::GameObject> weapons = &panel, mainPanel = b.mainPanel;
    auto& open = scene_ui::MakeButton(*b.mainPanel, "openWeaponSelection", "Weapons", [weapons, mainPanel] {
      PlayClickSound();
      SetShown(weapons, true);
      SetShown(mainPanel, false);
    });
    Layout(open).Place(20, 200, 200, 64);
  }
}
