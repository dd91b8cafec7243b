#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent, with world-space forms derived through
// the parent chain. Physics, the camera and the renderer read it.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  glm::mat4 localToWorldMatrix() const;
  glm::vec3 position() const;
  glm::quat rotation() const;
  void SetPosition(const glm::vec3& world_position);
  void SetRotation(const glm::quat& world_rotation);

  // Euler angles in degrees (pitch about x, yaw about y, roll about z).
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  void Translate(const glm::vec3& world_offset) { SetPosition(position() + world_offset); }
  void Rotate(const glm::vec3& local_degrees);

 private:
  GameObject& owner_;
};

}  // namespace engine
