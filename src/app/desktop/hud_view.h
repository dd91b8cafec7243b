#pragma once

#include <limits>
#include <string>

#include "app/desktop/minimap_view.h"
#include "app/desktop/screen_layout.h"

namespace engine {
class Engine;
}

namespace app::desktop {

// What the HUD shows, read from the mission's player once a frame. Times are seconds of game time since the
// event (infinity when it never happened), so that the painter needs no clock of its own.
struct HudView {
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  bool shown = false;        // a player exists (an object tagged "Player")
  bool firstPerson = false;  // the world is seen through the player's own camera: the weapon is in view
  float fieldOfView = 75;    // vertical, of the camera the world is seen through
  // The scene's "CrossHair" object is shown, or the scene has none: a mission hides its crosshair with it.
  bool crosshair = true;

  float hitPoints = 0;
  float maxHitPoints = 0;

  bool armed = false;  // a weapon in hand
  std::string weaponName;
  bool melee = false;  // the knife: no ammunition to show
  int clip = 0;
  int spare = 0;
  bool reloading = false;
  float spreadDegrees = 0;  // the cone the next shot flies in (movement and firing widen it)

  double sinceShot = kNever;
  double sinceHit = kNever;   // a shot of the player's struck a target
  double sinceKill = kNever;  // ... and killed it
  double sinceDamage = kNever;
  float damageBearingDegrees = 0;  // where the last damage came from: 0 ahead, 90 right, -90 left, 180 behind

  float fade = 0;  // 0 clear .. 1 black

  MinimapView minimap;
};

// The HUD of the engine's current mission, or one not shown when there is no player. `layout` is the
// frame's interface (it places the minimap); `into` keeps its storage from frame to frame.
void ReadHud(const engine::Engine& engine, const ScreenLayout& layout, HudView& into);
HudView ReadHud(const engine::Engine& engine);

}  // namespace app::desktop
