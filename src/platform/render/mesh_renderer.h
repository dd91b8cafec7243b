#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/ui/color.h"

namespace render {

enum class Shape { Box, Sphere, Capsule, Cylinder, Plane };

// Procedural looks the window's renderer knows; Plain is the colour alone.
enum class Material { Plain, Ground, Wall, Crate, Metal, EnemyBody, EnemyHead, Pickup, Target, Water };

// What the window draws for an object: a lit shape in the object's transform. Data only; the renderer of the
// window reads it. Sizes are local and follow the transform's scale:
//   Box: full extents; Sphere: size.x is the diameter; Capsule / Cylinder: size.x the diameter, size.y the
//   full height along local y; Plane: size.x by size.z, facing local up.
class MeshRenderer : public engine::Behaviour {
 public:
  Shape shape = Shape::Box;
  glm::vec3 size{1.0f};
  glm::vec3 offset{0.0f};  // local offset of the shape from the object's origin
  Material material = Material::Plain;
  ui::Color color{0.8f, 0.8f, 0.8f, 1.0f};
  bool pulse = false;  // pickups pulse to catch the eye
};

}  // namespace render
