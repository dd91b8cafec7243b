#pragma once

#include <glm/vec2.hpp>

#include "app/desktop/picture_pen.h"
#include "app/desktop/sprite_look.h"

struct ImDrawList;

namespace app::desktop {

// A character standing, seen from the front, in a frame of 100 x 110 units; its feet end at 95 so that the
// character's name can be written under them.
inline constexpr glm::vec2 kFigureFrame{100, 110};
void DrawFigure(const PicturePen& pen, const FigureLook& figure);

// The figure fitted into `rect`: the whole character, or its head and shoulders for a bust, with a play
// badge for a character that a video unlocks.
void DrawFigurePicture(ImDrawList& list, const ui::Rect& rect, const FigureLook& figure, ui::Color tint);

}  // namespace app::desktop
