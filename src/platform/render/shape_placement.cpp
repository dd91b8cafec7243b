/*
 * Works out where a renderer's shape is drawn and a sphere that bounds it. FitOf reads the size
 * alone, taking negative extents as positive; PlaceShape then applies the offset and the object's
 * matrix.
 */
#include "platform/render/shape_placement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/transform.h"
#include "platform/render/mesh_renderer.h"

namespace render {
namespace {

struct UnitFit {
  glm::vec3 scale{1.0f};
  float capsuleStretch = 0;
  float radius = 0;  // of the bounding sphere, local
};

UnitFit FitOf(const MeshRenderer& r) {
  const glm::vec3 s = glm::abs(r.size);
  switch (r.shape) {
    case Shape::Box:
      return {s, 0, 0.5f * glm::length(s)};
    case Shape::Sphere:
      return {glm::vec3(s.x), 0, 0.5f * s.x};
    case Shape::Capsule: {
      const float diameter = s.x;
      // Half the straight part, measured in diameters: diameter 0.5 and height 2 give 1.5 / 1 =
      // 1.5. A height below the diameter gives 0, a plain sphere.
      const float stretch = diameter > 0 ? std::max(s.y - diameter, 0.0f) / (2.0f * diameter) : 0.0f;
      return {glm::vec3(diameter), stretch, 0.5f * std::max(s.x, s.y)};
    }
    case Shape::Cylinder:
      return {glm::vec3(s.x, s.y, s.x), 0, 0.5f * std::hypot(s.x, s.y)};
    case Shape::Plane:
      return {glm::vec3(s.x, 1.0f, s.z), 0, 0.5f * std::hypot(s.x, s.z)};
  }
  return {};
}

}  // namespace

ShapePlacement PlaceShape(const MeshRenderer& renderer) {
  return PlaceShape(renderer, renderer.transform().localToWorldMatrix());
}

ShapePlacement PlaceShape(const MeshRenderer& renderer, const glm::mat4& object) {
  const UnitFit fit = FitOf(renderer);
  ShapePlacement p;
  const glm::mat4 at_offset = glm::translate(object, renderer.offset);
  p.model = glm::scale(at_offset, fit.scale);
  p.unitScale = fit.scale;
  p.capsuleStretch = fit.capsuleStretch;
  p.centre = glm::vec3(at_offset[3]);
  // Under uneven scale the longest axis decides, so the sphere still covers the shape: scales 1, 2
  // and 3 turn radius 0.5 into 1.5.
  const float grow = std::max({glm::length(glm::vec3(object[0])), glm::length(glm::vec3(object[1])),
                               glm::length(glm::vec3(object[2]))});
  p.radius = fit.radius * grow;
  return p;
}

}  // namespace render
