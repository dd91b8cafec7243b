#pragma once

#include <string_view>

#include "app/desktop/canvas_mapping.h"
#include "app/desktop/pointer_router.h"
#include "app/desktop/screen_layout.h"

struct ImDrawList;

namespace app::desktop {

class DesktopWindow;

// The size of the label a button shows from its `label` (a button with a text child shows that text instead):
// half the button's height, at most 28 canvas units, and smaller, down to 24, where that keeps a long label
// on one line. `rect` is the button's in window pixels, `scale` the canvas's.
float LabelPixels(const DesktopWindow& window, std::string_view label, const ui::Rect& rect, float scale);

// The ring around the button a game controller's focus is on (`canvas_rect`), drawn over the interface: a
// bright band in a dark rim that reads on light and dark faces alike.
void PaintFocusRing(ImDrawList& list, const ui::Rect& canvas_rect, const CanvasMapping& mapping);

// Draws the game's visible interface, object by object in screen order: panels in their colour, pictures as
// their sprite's look (sprite_look.h) tinted and filled from the left, buttons with their label (greyed when
// not interactable, lit under the pointer, pulsing while an animation plays on them), sliders with their
// value, texts in their colour and size. A plain layout object draws nothing. A dialog stands out from the
// screen under it: the whole canvas is dimmed under it, and it is drawn in a frame of its own with a shadow.
class WidgetPainter {
 public:
  explicit WidgetPainter(const DesktopWindow& window) : window_(window) {}

  // `seconds` is the clock of the pulse; `pointer` tells which button is under the mouse or held down.
  void Paint(ImDrawList& list, const ScreenLayout& layout, const CanvasMapping& mapping,
             const PointerRouter& pointer, double seconds) const;

 private:
  const DesktopWindow& window_;
};

}  // namespace app::desktop
