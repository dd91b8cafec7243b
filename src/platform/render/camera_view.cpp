/*
 * Turns a camera's placement and lens into matrices that place points on the picture and cull
 * spheres. Of hands the object's pose to From, which bounds the lens values first; Project and
 * Frustum then work from the combined matrix.
 */
#include "platform/render/camera_view.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace render {

CameraView CameraView::Of(const Camera& camera, float aspect) {
  const engine::Transform& t = camera.transform();
  const glm::mat4 placement = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return From(placement, camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
}

CameraView CameraView::From(const glm::mat4& rotation_and_position, float field_of_view_degrees, float aspect,
                            float near_clip, float far_clip) {
  // Content may leave a camera with odd numbers; the picture stays drawable.
  const float fov = std::clamp(field_of_view_degrees, 1.0f, 179.0f);
  const float ratio = aspect > 0.0f ? aspect : 1.0f;
  const float near_plane = std::max(near_clip, 0.001f);
  // The projection divides by far minus near, so the two must differ: near 0.5 with far 0.2 gives
  // far 1.
  const float far_plane = std::max(far_clip, near_plane * 2.0f);

  CameraView v;
  // The inverse acts first, then the mirror: a point 5 ahead has local z 5, eye z -5 and clip w 5.
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(rotation_and_position);
  v.projection = glm::perspective(glm::radians(fov), ratio, near_plane, far_plane);
  v.viewProjection = v.projection * v.view;
  v.eye = glm::vec3(rotation_and_position[3]);
  v.forward = glm::normalize(glm::vec3(rotation_and_position[2]));
  return v;
}

std::optional<glm::vec3> CameraView::Project(const glm::vec3& world) const {
  const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
  // Here w is the distance ahead of the eye; dividing by zero or a negative one would give a
  // meaningless or flipped position.
  if (clip.w <= 1e-6f) return std::nullopt;
  return glm::vec3(clip) / clip.w;
}

Frustum::Frustum(const glm::mat4& m) {
  // Each plane is the last row of the matrix plus or minus one of the others (a clip-space bound -w <= x <= w
  // written in world terms).
  const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 w = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[static_cast<std::size_t>(axis * 2)] = w + row(axis);
    planes_[static_cast<std::size_t>(axis * 2 + 1)] = w - row(axis);
  }
  // Dividing all four parts by the normal's length makes Intersects' sum a real distance,
  // comparable with a radius.
  for (glm::vec4& p : planes_) {
    const float length = glm::length(glm::vec3(p));
    if (length > 0.0f) p /= length;
  }
}

// May pass a sphere that lies outside near a corner, since no single plane has it fully behind.
bool Frustum::Intersects(const glm::vec3& centre, float radius) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace render
