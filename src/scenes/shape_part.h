#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/blueprint.h"
#include "platform/render/mesh_renderer.h"

namespace scenes {

// One shape of a model the scenes build out of shapes (a figure, the helicopter, the paratrooper, the
// giant skeleton): `at` and `euler` place it in its parent, `size` is the shape's full extent.
engine::Blueprint ShapePart(std::string name, glm::vec3 at, render::Shape shape, glm::vec3 size,
                            ui::Color color, glm::vec3 euler = glm::vec3(0.0f),
                            render::Material material = render::Material::Plain);

}  // namespace scenes
