#pragma once

#include "platform/engine/component.h"
#include "platform/ui/color.h"

namespace engine {
class Engine;
}

namespace render {

// A view of the world from its object's transform (looking along local +z, up local +y). One camera is
// active at a time: the enabled camera on an active object with the highest depth (the player's camera,
// the follow camera of a landing, a cutscene camera), so content switches cameras by showing and hiding.
class Camera : public engine::Behaviour {
 public:
  float fieldOfView = 75.0f;  // vertical, degrees
  float nearClip = 0.05f;
  float farClip = 400.0f;
  int depth = 0;
  ui::Color background{0.55f, 0.68f, 0.82f, 1.0f};  // the sky
  float fogStart = 60.0f;
  float fogEnd = 220.0f;

  // The camera the world is seen through now, or nullptr (the interface alone is drawn).
  static Camera* Active(const engine::Engine& engine);
};

}  // namespace render
