#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace render {

class MeshRenderer;

// Where a renderer's unit shape sits in the world. Unit shapes are one unit across, centred on their origin:
// a cube, a sphere, a cylinder one high, a square in the xz plane, and a capsule made as a sphere split at
// its equator whose halves move apart along y (a capsule scaled as a whole would squash its round ends).
struct ShapePlacement {
  glm::mat4 model{1.0f};      // unit shape to world: the object's world matrix, the offset, the shape's size
  glm::vec3 unitScale{1.0f};  // the shape's size along each axis of the unit shape, in the object's units
  float capsuleStretch = 0;   // capsule: how far each half moves from the equator, in units of the unit shape
  glm::vec3 centre{0.0f};     // bounding sphere in the world
  float radius = 0;
};

ShapePlacement PlaceShape(const MeshRenderer& renderer);
// The same for a shape placed by hand (the weapon in view): `object` maps the shape's local space.
ShapePlacement PlaceShape(const MeshRenderer& renderer, const glm::mat4& object);

}  // namespace render
