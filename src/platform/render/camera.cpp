/*
 * Picks the active camera by scanning them all; the strict comparison leaves equal depths to the
 * first one found.
 */
#include "platform/render/camera.h"

#include "platform/engine/engine.h"

namespace render {

Camera* Camera::Active(const engine::Engine& engine) {
  Camera* best = nullptr;
  for (Camera* camera : engine.FindObjectsOfType<Camera>())
    if (camera->isActiveAndEnabled() && (!best || camera->depth > best->depth)) best = camera;
  return best;
}

}  // namespace render
