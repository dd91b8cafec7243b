#pragma once

#include "app/desktop/screen_layout.h"
#include "app/desktop/sprite_look.h"
#include "platform/ui/rect_transform.h"

struct ImDrawList;

namespace engine {
class GameObject;
}

namespace app::desktop {

class DesktopWindow;

// How one picture is to be painted.
struct PictureSpot {
  ui::Rect rect;   // window pixels
  ui::Color tint;  // the image's colour, its alpha included
  float scale;     // window pixels per canvas pixel (rims and glows)
  bool labelled;   // a text names the picture (a label on it, or the button it is the face of): no caption
};

// Paints a sprite's look, its colours multiplied by the tint.
void PaintPicture(ImDrawList& list, const SpriteLook& look, const PictureSpot& spot);
// Writes the caption of a tile that stands for no known picture, unless the spot is labelled.
void PaintCaption(ImDrawList& list, const DesktopWindow& window, const SpriteLook& look,
                  const PictureSpot& spot);

// Whether the picture of `image` (laid out at `rect` on the canvas) carries a label: a visible text child,
// or a visible text beside it in the same parent that is laid over it.
bool CarriesLabel(const engine::GameObject& image, const ScreenLayout& layout, const ui::Rect& rect);

}  // namespace app::desktop
