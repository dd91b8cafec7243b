#pragma once

#include "platform/ui/color.h"
#include "platform/ui/rect_transform.h"

struct ImDrawList;

namespace app::desktop {

// The menu's backdrop: a front line at dusk, a burning city on the horizon under a low sun, paratroopers
// dropping from a transport. The tint is the colour of the coming night (its darkest tones); a white tint
// leaves the scene's own night blue.
void DrawBackdrop(ImDrawList& list, const ui::Rect& rect, ui::Color tint);

}  // namespace app::desktop
