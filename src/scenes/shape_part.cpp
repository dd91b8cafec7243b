/*
 * Packs one coloured shape into a blueprint whose component step adds and fills the mesh renderer.
 */
#include "scenes/shape_part.h"

#include <utility>

#include "platform/engine/game_object.h"

namespace scenes {

engine::Blueprint ShapePart(std::string name, glm::vec3 at, render::Shape shape, glm::vec3 size,
                            ui::Color color, glm::vec3 euler, render::Material material) {
  engine::Blueprint part{.name = std::move(name), .position = at, .euler = euler};
  // Captured by value, because the blueprint runs this after the call has returned and its
  // arguments are gone.
  part.components.push_back([shape, size, color, material](engine::GameObject& o) {
    auto& look = o.AddComponent<render::MeshRenderer>();
    look.shape = shape;
    look.size = size;
    look.material = material;
    look.color = color;
  });
  return part;
}

}  // namespace scenes
