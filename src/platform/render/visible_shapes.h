#pragma once

#include <vector>

#include "platform/render/camera_view.h"
#include "platform/render/shape_placement.h"

namespace engine {
class Engine;
}

namespace render {

class MeshRenderer;

struct ShapeDraw {
  const MeshRenderer* renderer = nullptr;
  ShapePlacement placement;
  float distance = 0;  // from the eye to the bounding sphere's centre
};

// The most shapes one frame draws; beyond it those that look smallest (far away, or small) are left out, so
// that the window keeps its frame rate on a software renderer.
inline constexpr std::size_t kMostShapeDraws = 300;

// Every active, enabled renderer whose bounds reach into the view, nearest first: nearer shapes hide the
// pixels behind them before those are shaded.
std::vector<ShapeDraw> GatherVisibleShapes(const engine::Engine& engine, const CameraView& view,
                                           std::size_t most = kMostShapeDraws);

}  // namespace render
