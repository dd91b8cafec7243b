#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vector_relational.hpp>

namespace physics {

// Conversions between the engine's glm types and Bullet's.
inline btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// The scale a world matrix applies along each of its axes (shear is lost).
inline glm::vec3 LossyScale(const glm::mat4& m) {
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// Whether two scales are the same but for rounding (a turning object's lossy scale wobbles in the last bits).
inline bool SameScale(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 tolerance = 1e-4f * glm::max(glm::abs(b), glm::vec3(1.0f));
  return glm::all(glm::lessThanEqual(glm::abs(a - b), tolerance));
}

}  // namespace physics
