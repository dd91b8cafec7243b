#pragma once

#include <cstddef>
#include <string_view>

namespace engine {
class Engine;
}

// The character the player chose for the campaign being played (the Halloween campaign keeps its own
// choice), as an index into `count` models. A stored number without a model is logged under `who` and
// character 0 stands in for it.
std::size_t SelectedCharacter(const engine::Engine& engine, std::size_t count, std::string_view who);
