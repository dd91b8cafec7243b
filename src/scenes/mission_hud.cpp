#include <functional>

#include "mission/gameplay_script_handler.h"
#include "mission/gernade_count_handler.h"
#include "platform/joystick/touch_joystick.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/player_command.h"
#include "platform/shooter/player_input.h"
#include "scenes/mission_build.h"
#include "scenes/mission_ui.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using G = Gameplay_Script_Handler;

namespace {

// A one-frame press of an on-screen control on the player of the level being played; nothing while no
// level or player is there.
std::function<void()> PressOnPlayer(G& controller, shooter::PlayerCommand press) {
  engine::Ref<G> ref(&controller);
  return [ref, press] {
    if (!ref) return;
    shooter::FirstPersonPlayer* player = ref->currentPlayer();
    auto* input = player ? player->gameObject().GetComponent<shooter::PlayerInput>() : nullptr;
    if (input) input->Pulse(press);
  };
}

// A translucent touch area with the word the player reads on it, `labelHeight` of the way down.
ui::Panel& MakeTouchArea(engine::GameObject& parent, const char* name, const char* label, ui::Color color,
                         float labelHeight) {
  auto& area = scene_ui::MakePanel(parent, name, color);
  auto& word =
      scene_ui::MakeText(area.gameObject(), std::string(name) + "Label", label, 28, scene_ui::kMuted);
  Layout(word).Centre(0.5f, labelHeight, 200, 40);
  return area;
}

// gp_1: the move area at the bottom left and the look area over the right half.
void BuildTouchAreas(MissionBuild& b, const mission_ui::Theme& theme) {
  auto& group = scene_ui::MakeGroup(b.canvas, "gp_1");
  b.controller.gp_1 = &group;
  // Clear: on a PC the keys walk and the mouse looks, and the world must show through unchanged.
  ui::Color faint = theme.overlay;
  faint.a = 0.0f;
  auto& stick = MakeTouchArea(group, "joystickArea", "MOVE", faint, 0.5f);
  Layout(stick).Place(30, 330, 290, 290);
  stick.gameObject().AddComponent<joystick::TouchJoystick>();
  b.controller.joystick = &stick.gameObject();
  // Its word high up, clear of the combat buttons at the bottom right.
  auto& look = MakeTouchArea(group, "trackpad", "LOOK", faint, 0.3f);
  Layout(look).Place(640, 0, 640, 720);
  b.controller.trackpad = &look.gameObject();
}

// gp_2: pause, the two ammunition offers (the controller shows the one for the level) and the energy bar.
void BuildTopControls(MissionBuild& b, const mission_ui::Theme& theme) {
  auto& group = scene_ui::MakeGroup(b.canvas, "gp_2");
  b.controller.gp_2 = &group;
  Layout(scene_ui::MakeButton(group, "pause_game_play", "II", Call(b.controller, &G::pause_game_play)))
      .Place(1190, 20, 70, 60);

  ui::Color frameColor = theme.dialog;
  frameColor.a = 0.8f;
  auto& frame = scene_ui::MakePanel(group, "energyBarFrame", frameColor);
  Layout(frame).Place(890, 22, 280, 56);
  Layout(scene_ui::MakeImage(frame.gameObject(), "energyIcon", {"energy", {40, 40}})).Place(10, 8, 40, 40);
  auto& bar = scene_ui::MakeImage(frame.gameObject(), "GPEnergyBar", {"energy_bar", {210, 28}});
  Layout(bar).Place(58, 14, 210, 28);
  b.controller.GPEnergyBar = &bar;

  // Both offers share one place: only one is ever shown.
  auto& video = scene_ui::MakeButton(group, "GetAmmosButton1", "+30 AMMO (video)",
                                     Call(b.controller, &G::RewardedVideoShow));
  Layout(video).Place(1000, 96, 260, 56);
  video.gameObject().SetActive(false);
  b.controller.GetAmmosButton1 = &video.gameObject();
  auto& coins = scene_ui::MakeButton(group, "GetAmmosButton2", "+10 AMMO (100 coins)",
                                     Call(b.controller, &G::TenAmoButton));
  Layout(coins).Place(1000, 96, 260, 56);
  coins.gameObject().SetActive(false);
  b.controller.GetAmmosButton2 = &coins.gameObject();
}

// gp_3: the combat buttons at the bottom right. Fire must stay child 0: the aiming sequence hides the
// others and leaves it.
void BuildCombatButtons(MissionBuild& b) {
  auto& group = scene_ui::MakeGroup(b.canvas, "gp_3");
  b.controller.gp_3 = &group;
  struct Control {
    const char* name;
    const char* label;
    shooter::PlayerCommand press;
    ui::Rect place;
  };
  const Control controls[] = {
      // Above the ammunition and health read-outs the window draws along the bottom edge.
      {"fire", "FIRE", {.fire = true}, {1090, 440, 170, 170}},
      {"grenade", "GRENADE", {.throwGrenade = true}, {920, 460, 150, 64}},
      {"reload", "RELOAD", {.reload = true}, {920, 546, 150, 64}},
      {"NextWeapon", "WEAPON", {.cycleWeapon = 1}, {1090, 354, 170, 64}},
      {"jump", "JUMP", {.jump = true}, {920, 374, 150, 64}},
  };
  for (const Control& c : controls)
    Layout(scene_ui::MakeButton(group, c.name, c.label, PressOnPlayer(b.controller, c.press)))
        .Place(c.place.x, c.place.y, c.place.w, c.place.h);

  // The grenades carried, in the grenade button's corner (beside it, not in it: a text inside a button
  // would be read as its label); each level points it at its player's weapons.
  auto& count = scene_ui::MakeText(group, "GernadeCount", "", 24, scene_ui::kGold);
  count.align = ui::TextAlign::Right;
  Layout(count).Place(1022, 462, 44, 26);
  count.gameObject().AddComponent<GernadeCountHandler>();
}

// A bar frame with its fill image inside (the frame is the fill's parent).
ui::Image& MakeFillBar(engine::GameObject& parent, const char* frameName, const char* fillName,
                       ui::Color fillColor) {
  auto& frame = scene_ui::MakeImage(parent, frameName, {"counter_bar_frame", {236, 24}});
  Layout(frame).Place(56, 14, 236, 24);
  auto& fill = scene_ui::MakeImage(frame.gameObject(), fillName, {"counter_bar", {236, 24}});
  fill.color = fillColor;
  fill.fillAmount = 0;
  return fill;
}

// The kill counter and, in its place, the pickup counter; the controller shows one of them.
void BuildCounters(MissionBuild& b, const mission_ui::Theme& theme) {
  ui::Color boxColor = theme.dialog;
  boxColor.a = 0.8f;
  auto& kills = scene_ui::MakePanel(b.canvas, "KillCounter", boxColor);
  Layout(kills).Place(490, 20, 300, 52);
  Layout(scene_ui::MakeImage(kills.gameObject(), "killIcon", {"skull", {40, 40}})).Place(8, 6, 40, 40);
  b.controller.KillCounter = &kills.gameObject();
  b.controller.TargetsKilled = &MakeFillBar(kills.gameObject(), "killBar", "TargetsKilled", theme.accent);

  // The level content sets the fill of the first child's first child and plays "pickup" on each pickup.
  auto& pickups = scene_ui::MakePanel(b.canvas, "PickupCounter", boxColor);
  Layout(pickups).Place(490, 20, 300, 52);
  MakeFillBar(pickups.gameObject(), "pickupBar", "pickupFill", theme.accent);
  const ui::Sprite item = b.halloween ? ui::Sprite{"bone", {40, 40}} : ui::Sprite{"supply_crate", {40, 40}};
  Layout(scene_ui::MakeImage(pickups.gameObject(), "pickupIcon", item)).Place(8, 6, 40, 40);
  pickups.gameObject().AddComponent<ui::Animation>().clips = {"pickup"};
  pickups.gameObject().SetActive(false);
  b.controller.PickupCounter = &pickups.gameObject();

  // The level's timer shows and writes this display; it finds it by name.
  auto& timer = scene_ui::MakePanel(b.canvas, "TimerObj", boxColor);
  Layout(timer).Place(565, 80, 150, 44);
  Layout(scene_ui::MakeText(timer.gameObject(), "TimerText", "", 28)).Place(0, 4, 150, 36);
  timer.gameObject().SetActive(false);
}

// The mini map (the window draws the markers in its rect), the crosshair and the toast.
void BuildOverlays(MissionBuild& b, const mission_ui::Theme& theme) {
  ui::Color mapColor = theme.overlay;
  mapColor.a = 0.55f;
  auto& map = scene_ui::MakePanel(b.canvas, "MiniMap", mapColor);
  Layout(map).Place(20, 20, 180, 180);
  map.gameObject().SetActive(false);
  b.controller.MiniMap = &map.gameObject();

  auto& crossHair = scene_ui::MakeGroup(b.canvas, "CrossHair");
  Layout(crossHair).Centre(0.5f, 0.5f, 48, 48);
  b.controller.CrossHair = &crossHair;

  auto& toast = scene_ui::MakeText(b.canvas, "txt", "", 30);
  Layout(toast).Place(240, 190, 800, 50);
  toast.SetEnabled(false);
  b.controller.txt = &toast;
}

}  // namespace

void BuildMissionHud(MissionBuild& b) {
  const mission_ui::Theme& theme = mission_ui::ThemeOf(b.halloween);
  BuildTouchAreas(b, theme);
  BuildTopControls(b, theme);
  BuildCombatButtons(b);
  BuildCounters(b, theme);
  BuildOverlays(b, theme);
}
