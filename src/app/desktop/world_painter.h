#pragma once

#include <memory>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/render/mesh_renderer.h"

namespace engine {
class Engine;
}

namespace app::desktop {

struct GlFunctions;
struct HudView;
struct ShapeLook;
struct WorldLight;
class WorldMeshes;
class WorldShader;

// Draws the mission's world (OpenGL 3.3 core) before the interface: the sky, every visible shape of the
// active camera's view, and the weapon in the player's hand with its kick and muzzle flash.
class WorldPainter {
 public:
  // Needs the window's context current; nullptr with the reason in `error` when the driver lacks something.
  static std::unique_ptr<WorldPainter> Create(std::string& error);
  ~WorldPainter();
  WorldPainter(const WorldPainter&) = delete;
  WorldPainter& operator=(const WorldPainter&) = delete;

  struct FrameCount {
    int shapes = 0;  // draws, the weapon's parts included
    int triangles = 0;
  };

  // Draws into the current framebuffer of `drawable` pixels. Nothing is drawn (false) while no camera is
  // active. `seconds` is the clock of moving looks. Leaves depth testing, culling and blending off for the
  // interface.
  bool Paint(const engine::Engine& engine, glm::ivec2 drawable, const HudView& hud, double seconds);
  const FrameCount& lastFrame() const { return last_; }

 private:
  WorldPainter(std::unique_ptr<GlFunctions> gl, std::unique_ptr<WorldShader> shader,
               std::unique_ptr<WorldMeshes> meshes);
  void PaintWeapon(const HudView& hud, WorldLight light, const glm::mat4& camera_rotation, float aspect);
  // Draws one shape, its normal matrix worked out here.
  void DrawShape(render::Shape shape, ShapeLook look);

  std::unique_ptr<GlFunctions> gl_;
  std::unique_ptr<WorldShader> shader_;
  std::unique_ptr<WorldMeshes> meshes_;
  FrameCount last_;
};

}  // namespace app::desktop
