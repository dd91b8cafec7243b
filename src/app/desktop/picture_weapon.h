#pragma once

#include <glm/vec2.hpp>

#include "app/desktop/picture_pen.h"
#include "app/desktop/sprite_look.h"

namespace app::desktop {

// A weapon seen from its right side, muzzle to the right, in a frame of its own size.
struct WeaponShape {
  glm::vec2 frame;     // units
  glm::vec2 grip;      // where the firing hand holds it
  glm::vec2 foregrip;  // where the other hand holds it
};
WeaponShape ShapeOf(WeaponKind kind);

// Full: every part, for the weapon on its own; Silhouette: its outline parts only, for a weapon in a
// character's hands, small on the screen.
enum class WeaponDetail { Full, Silhouette };

// Draws the weapon into its pen's frame (ShapeOf(kind).frame).
void DrawWeapon(const PicturePen& pen, WeaponKind kind, WeaponDetail detail = WeaponDetail::Full);

}  // namespace app::desktop
