#include "ads/nimbo_ads_manager.h"
#include "frontend/menus_script_handler.h"
#include "profile/sound_manager_script.h"
#include "scenes/main_menu_build.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using M = Menus_Script_Handler;

namespace {

// The volume sliders side by side, bound to the sound manager that shows and stores their values.
void BuildVolumeSliders(MainMenuBuild& b, engine::GameObject& dialog) {
  Layout(scene_ui::MakeText(dialog, "effectsLabel", "Effects", 26)).Place(40, 80, 130, 40);
  auto& fx = scene_ui::MakeSlider(dialog, "volumeSilder",
                                  [sound = engine::Ref<SoundManager_Script>(&b.sound)](float) {
                                    if (sound) sound->changeVolume();
                                  });
  Layout(fx).Place(176, 88, 200, 24);
  b.sound.volumeSilder = &fx;

  Layout(scene_ui::MakeText(dialog, "musicLabel", "Music", 26)).Place(420, 80, 130, 40);
  auto& music = scene_ui::MakeSlider(dialog, "musicSilder",
                                     [sound = engine::Ref<SoundManager_Script>(&b.sound)](float) {
                                       if (sound) sound->changeMusic_Vol();
                                     });
  Layout(music).Place(556, 88, 200, 24);
  b.sound.musicSilder = &music;
}

// Low, medium and high quality; each button's look is an image the controller switches between its ON and
// OFF sprites. The looks start on medium, the engine's default level.
void BuildQualityButtons(MainMenuBuild& b, engine::GameObject& dialog) {
  Layout(scene_ui::MakeText(dialog, "qualityLabel", "Quality", 26)).Place(60, 136, 150, 52);
  struct Entry {
    int choice;
    const char* label;
    const char* look;
    Menus_Script_Handler::Ref<ui::Image> Menus_Script_Handler::*image;
    ui::Sprite Menus_Script_Handler::*on;
    ui::Sprite Menus_Script_Handler::*off;
  };
  const Entry entries[] = {
      {1, "Low", "lowButton", &M::lowButton, &M::lowButton_ON, &M::lowButton_OFF},
      {2, "Medium", "mediumButton", &M::mediumButton, &M::mediumButton_ON, &M::mediumButton_OFF},
      {3, "High", "highButton", &M::highButton, &M::highButton_ON, &M::highButton_OFF},
  };
  float x = 230;
  for (const Entry& e : entries) {
    auto& button = scene_ui::MakeButton(dialog, "changeQuality_Settings(" + std::to_string(e.choice) + ")",
                                        e.label, Call(b.menu, &M::changeQuality_Settings, e.choice));
    Layout(button).Place(x, 136, 150, 52);
    const std::string name = e.look;
    b.menu.*e.on = {name + "_on", {120, 48}};
    b.menu.*e.off = {name + "_off", {120, 48}};
    auto& look =
        scene_ui::MakeImage(button.gameObject(), e.look, e.choice == 2 ? b.menu.*e.on : b.menu.*e.off);
    b.menu.*e.image = &look;
    x += 166;
  }
}

// Rate and privacy (the controls panel's button joins their row), then the social pages.
void BuildLinkButtons(MainMenuBuild& b, engine::GameObject& dialog) {
  auto& rate = scene_ui::MakeButton(dialog, "rateusButton", "Rate Us", Call(b.menu, &M::rateUSButton));
  Layout(rate).Place(60, 204, 220, 56);
  b.menu.rateusButton = &rate.gameObject();
  auto& privacy = scene_ui::MakeButton(dialog, "privacyButton_Click", "Privacy Policy",
                                       Call(b.menu, &M::privacyButton_Click));
  Layout(privacy).Place(290, 204, 220, 56);

  struct Entry {
    const char* name;
    const char* label;
    void (Menus_Script_Handler::*op)();
  };
  const Entry socials[] = {{"visitFacebook", "Facebook", &M::visitFacebook},
                           {"visitYoutube", "YouTube", &M::visitYoutube},
                           {"visitTwitter", "Twitter", &M::visitTwitter},
                           {"visitGooglePlus", "Google+", &M::visitGooglePlus}};
  // Clear of the dialog's left edge, where the banner shown with the dialog may lie over it.
  float x = 76;
  for (const Entry& e : socials) {
    Layout(scene_ui::MakeButton(dialog, e.name, e.label, Call(b.menu, e.op))).Place(x, 276, 150, 52);
    x += 166;
  }
}

}  // namespace

// The settings dialog over the main panel.
void BuildSettingsDialog(MainMenuBuild& b) {
  auto& dialog = scene_ui::MakeDialog(b.canvas, "settings_Dialoug").gameObject();
  scene_ui::PlaceMenuDialog(dialog, 416);
  dialog.SetActive(false);
  b.menu.settings_Dialoug = &dialog;

  scene_ui::MakeDialogTitle(dialog, "settingsTitle", "Settings");
  BuildVolumeSliders(b, dialog);
  BuildQualityButtons(b, dialog);
  BuildLinkButtons(b, dialog);

  auto& close = scene_ui::MakeButton(
      dialog, "settingsDialoug(false)", "Close",
      scene_ui::Then(Call(b.menu, &M::settingsDialoug, false), Call(b.menu, &M::HideBigBanner)));
  Layout(close).Place(300, 344, 200, 56);

  // The controls panel's part binds it (the panel is drawn over this dialog).
  auto& controls = scene_ui::MakeButton(dialog, "controlsPanel(true)", "Controls", nullptr);
  Layout(controls).Place(520, 204, 220, 56);
  b.controlsButton = &controls;
}
