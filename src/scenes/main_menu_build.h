#pragma once

#include "frontend/menus_script_handler.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

class SoundManager_Script;

// What the builders of the "MainMenu" scene share while they build: the canvas every screen hangs under,
// the controller whose fields they fill, the sound manager, and the screens built so far that later ones
// refer to.
struct MainMenuBuild {
  engine::Engine& engine;
  engine::GameObject& canvas;
  Menus_Script_Handler& menu;
  SoundManager_Script& sound;
  // Set by BuildMainPanel.
  engine::GameObject* mainPanel = nullptr;
  // Set by BuildStorePanel.
  engine::GameObject* storePanel = nullptr;
  // Set by BuildSettingsDialog: the button that opens the controls panel.
  ui::Button* controlsButton = nullptr;
};

// One part of the menu: builds its screens under `b.canvas` and fills the controller's fields for them.
using MainMenuPart = void (*)(MainMenuBuild& b);

// The parts, each in its own file.
void BuildBackdrop(MainMenuBuild& b);
void BuildMainPanel(MainMenuBuild& b);
void BuildStorePanel(MainMenuBuild& b);
void BuildSettingsDialog(MainMenuBuild& b);
// After BuildSettingsDialog: the settings dialog's Controls button opens the controls panel over it.
void BuildControlsPanel(MainMenuBuild& b);
void BuildAboutDialog(MainMenuBuild& b);
void BuildCoinAnimations(MainMenuBuild& b);
void BuildLoadingCover(MainMenuBuild& b);
void BuildWeaponScreen(MainMenuBuild& b);
// After BuildWeaponScreen: the store opens over the weapon screen, which it finds through the menu.
void BuildSuppliesStore(MainMenuBuild& b);
void BuildDailyBonus(MainMenuBuild& b);
void BuildRewardCalendar(MainMenuBuild& b);
// After BuildSettingsDialog: the settings dialog's rate button opens the rating panel.
void BuildRating(MainMenuBuild& b);
void BuildConsent(MainMenuBuild& b);
void BuildLevelSelections(MainMenuBuild& b);
void BuildCharacterScreens(MainMenuBuild& b);
// After BuildMainPanel: the energy bar sits on the main panel.
void BuildEnergy(MainMenuBuild& b);
