#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/mesh_renderer.h"

namespace app::desktop {

struct GlFunctions;

// A corner of a unit shape as the world shader reads it.
struct ShapeVertex {
  float position[3];
  float normal[3];
  float half;  // a capsule's top half (+1) or bottom half (-1), which move apart along y; 0 elsewhere
};

struct MeshData {
  std::vector<ShapeVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles, wound anticlockwise seen from outside
  std::size_t triangles() const { return indices.size() / 3; }
};

// The unit shape of each kind (see render::ShapePlacement): one unit across, centred on the origin. Round
// shapes are cut coarsely enough that a level's worth of enemies stays within a software renderer's budget.
MeshData BuildUnitMesh(render::Shape shape);

// The unit shapes in the graphics card's memory, built once when the window opens.
class WorldMeshes {
 public:
  explicit WorldMeshes(const GlFunctions& gl);
  ~WorldMeshes();
  WorldMeshes(const WorldMeshes&) = delete;
  WorldMeshes& operator=(const WorldMeshes&) = delete;

  // Draws the shape with whatever program and uniforms are current; returns its triangle count.
  int Draw(render::Shape shape) const;

 private:
  struct Uploaded {
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
  };
  const GlFunctions& gl_;
  std::array<Uploaded, 5> shapes_{};
};

}  // namespace app::desktop
