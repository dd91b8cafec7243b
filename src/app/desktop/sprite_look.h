#pragma once

#include <string>
#include <string_view>

#include "platform/ui/color.h"

namespace app::desktop {

// How the window draws a named sprite, there being no picture files: a rounded shape in a colour that follows
// from the name, with a glyph or a short caption, so the same sprite always looks the same and different
// sprites look different.
enum class SpriteShape {
  Plain,     // no sprite: the image's colour over its rect
  Rounded,   // a rounded tile with a caption
  Backdrop,  // a large picture (a screen background): a soft gradient, no caption
  Padlock,   // names with "lock" (a locked level or character)
  Coin,      // names with "coin", "cash" or "gold"
  Star,      // names with "star"
  Bar,       // wide pictures with "bar", "fill" or "energy" in the name: a flat strip
};

// A sprite of an on/off pair ("lowButton_on", "lowButton_off") keeps the pair's colour and is lit or dimmed.
enum class SpriteState { Plain, On, Off };

struct SpriteLook {
  SpriteShape shape = SpriteShape::Plain;
  ui::Color color = ui::kWhite;  // before the image's tint
  std::string caption;           // at most three characters
  SpriteState state = SpriteState::Plain;
};

// The look of `sprite_name` drawn at `width` x `height` canvas pixels.
SpriteLook LookOf(std::string_view sprite_name, float width, float height);

// A stable colour for a name: its hash picks the hue; saturation and brightness stay in a readable band.
ui::Color ColorOfName(std::string_view name);

// The name without a trailing on/off word, and which of the two it was.
std::string_view PairName(std::string_view name, SpriteState& state);

// The initials of the name's words ("energy_bar" -> "EB", "playButton" -> "PB", "level12" -> "L12"),
// at most three characters.
std::string CaptionOf(std::string_view name);

}  // namespace app::desktop
