#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/blueprint.h"

// The campaigns' characters as the scenes of a mission show them (the drop, the bomb site): a person made
// of shapes in the colours of the character, standing on its feet and facing +z.
namespace scenes {

enum class FigurePose { Standing, Seated, Jumping };

// Character `character` (0 .. 5) of the campaign; another number takes character 0's colours.
engine::Blueprint CharacterFigure(std::string name, bool halloween, std::size_t character, FigurePose pose);

}  // namespace scenes
