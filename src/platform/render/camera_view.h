#pragma once

#include <array>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace render {

class Camera;

// How a camera sees the world, in OpenGL's clip conventions. The world looks along an object's +z with +x to
// its right; OpenGL's eye space looks along -z, so the view mirrors z after undoing the camera's placement.
struct CameraView {
  glm::mat4 view{1.0f};        // world to eye
  glm::mat4 projection{1.0f};  // eye to clip
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};

  // The view through `camera`'s object (its world position and rotation; scale plays no part) for a picture
  // `aspect` times as wide as it is high.
  static CameraView Of(const Camera& camera, float aspect);
  // The same from a placement: `rotation_and_position` maps the camera's local axes to the world.
  static CameraView From(const glm::mat4& rotation_and_position, float field_of_view_degrees, float aspect,
                         float near_clip, float far_clip);

  // Where a world point lands on the picture: x and y from -1 to 1 (right, up), z the depth from -1 (near)
  // to 1 (far). Nothing for a point level with or behind the eye.
  std::optional<glm::vec3> Project(const glm::vec3& world) const;
};

// The six planes of a view's frustum, for telling whether a bounding sphere can show at all.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& view_projection);
  bool Intersects(const glm::vec3& centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;  // xyz the inward unit normal, w the offset
};

}  // namespace render
