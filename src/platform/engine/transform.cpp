/*
 * Stores only the local placement and works out world values on each call by recursing through the
 * parents, so nothing is cached and a parent's change shows at once. The world setters convert
 * into the parent's space and write the local fields.
 */
#include "platform/engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localToWorldMatrix() const {
  // Translation * rotation * scale, composed directly: the rotation's columns scaled, the position last.
  const glm::mat3 rotation = glm::mat3_cast(localRotation);
  glm::mat4 local(1.0f);
  for (int axis = 0; axis < 3; ++axis) local[axis] = glm::vec4(rotation[axis] * localScale[axis], 0.0f);
  local[3] = glm::vec4(localPosition, 1.0f);
  const Transform* p = parent();
  // The parent's matrix stands on the left, so the local placement applies first.
  return p ? p->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  // The object's own rotation and scale cannot move its origin, so only the parent's matrix is
  // needed.
  return p ? glm::vec3(p->localToWorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetPosition(const glm::vec3& world_position) {
  const Transform* p = parent();
  // Needs an invertible parent matrix, hence no zero scale among the ancestors.
  localPosition =
      p ? glm::vec3(glm::inverse(p->localToWorldMatrix()) * glm::vec4(world_position, 1.0f)) : world_position;
}

void Transform::SetRotation(const glm::quat& world_rotation) {
  const Transform* p = parent();
  localRotation = p ? glm::inverse(p->rotation()) * world_rotation : world_rotation;
}

glm::vec3 Transform::localEulerAngles() const {
  // Angles are recovered from the quaternion and may differ from those set: a yaw of 120 reads
  // back as 60 with pitch and roll at 180.
  return glm::degrees(glm::eulerAngles(localRotation));
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation = glm::quat(glm::radians(degrees));
}
glm::vec3 Transform::eulerAngles() const {
  return glm::degrees(glm::eulerAngles(rotation()));
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(glm::quat(glm::radians(degrees)));
}

void Transform::Rotate(const glm::vec3& local_degrees) {
  // Multiplying on the right turns about the object's own axes, not its parent's.
  localRotation = localRotation * glm::quat(glm::radians(local_degrees));
}

}  // namespace engine
