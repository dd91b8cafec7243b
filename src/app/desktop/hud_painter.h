#pragma once

#include <glm/vec2.hpp>

#include "app/desktop/canvas_mapping.h"
#include "app/desktop/hud_view.h"

struct ImDrawList;

namespace app::desktop {

class DesktopWindow;

// How strongly each part of the HUD shows this frame (0 hidden .. 1 full), and how wide the crosshair is.
struct HudMarks {
  float crosshairGap = 0;  // pixels from the centre to the inner end of each arm
  float hitMarker = 0;     // a white X round the crosshair after a hit ...
  float killMarker = 0;    // ... a larger red one after a kill, instead
  float damageArc = 0;     // the arc on the side the last damage came from
  float lowHealth = 0;     // the red pulse round the screen's edges
};

inline constexpr double kHitMarkerSeconds = 0.2;
inline constexpr double kKillMarkerSeconds = 0.4;
inline constexpr double kDamageArcSeconds = 1.0;
inline constexpr float kLowHealthShare = 0.25f;

// `window_height` in pixels; `seconds` is the clock of the low-health pulse.
HudMarks MarksOf(const HudView& hud, float window_height, double seconds);

// Draws the HUD over the world, with ImGui's draw list, in window coordinates: the crosshair at the window's
// centre while the scene shows one, the hit and kill markers round it, the damage arc, health (bottom left)
// and ammunition with the weapon's name (bottom right) on the canvas, the low-health vignette and the screen
// fade over everything.
class HudPainter {
 public:
  explicit HudPainter(const DesktopWindow& window) : window_(window) {}

  void Paint(ImDrawList& list, const HudView& hud, const CanvasMapping& mapping, glm::vec2 window_size,
             double seconds) const;
  // The minimap inside its panel (drawn after the interface, which draws the panel itself): a dark disc,
  // range rings, the markers around the player in their kind's colour and the player in the middle, heading
  // up the map. Nothing leaves the panel's rect.
  void PaintMinimap(ImDrawList& list, const MinimapView& map, const CanvasMapping& mapping) const;

 private:
  const DesktopWindow& window_;
};

}  // namespace app::desktop
