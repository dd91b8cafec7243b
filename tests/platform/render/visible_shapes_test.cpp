/*
 * Checks which shapes are chosen for drawing and in what order. Each test fills a world through
 * Add, and Drawn gathers the shapes for the fixture's camera and returns their names for
 * comparison.
 */
#include "platform/render/visible_shapes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace render {
namespace {

// A camera at eye height looking along +z over a world of boxes.
struct VisibleShapesWorld : ::testing::Test {
  VisibleShapesWorld() {
    auto& o = w.engine.CreateObject("camera");
    o.transform().localPosition = {0, 1.6f, 0};
    camera = &o.AddComponent<Camera>();
  }

  MeshRenderer& Add(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(1.0f)) {
    auto& o = w.engine.CreateObject(name);
    o.transform().localPosition = at;
    auto& r = o.AddComponent<MeshRenderer>();
    r.size = size;
    return r;
  }

  std::vector<std::string> Drawn(std::size_t most = kMostShapeDraws) {
    std::vector<std::string> names;
    // The view is taken anew on each call, so changes made to the camera beforehand count.
    for (const ShapeDraw& d : GatherVisibleShapes(w.engine, CameraView::Of(*camera, 16.0f / 9), most))
      names.push_back(d.renderer->gameObject().name());
    return names;
  }

  testing_support::TestWorld w;
  Camera* camera = nullptr;
};

TEST_F(VisibleShapesWorld, OnlyActiveEnabledShapesInViewAreDrawnNearestFirst) {
  Add("far", {0, 1, 30});
  Add("near", {0, 1, 4});
  Add("middle", {1, 1, 12});
  Add("behind", {0, 1, -5});
  Add("off to the side", {80, 1, 5});
  Add("hidden", {0, 1, 6}).gameObject().SetActive(false);
  Add("switched off", {0, 1, 7}).SetEnabled(false);
  auto& parent = w.engine.CreateObject("hidden parent");
  Add("child of a hidden parent", {0, 1, 8}).gameObject().SetParent(&parent);
  parent.SetActive(false);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"near", "middle", "far"}));
}

TEST_F(VisibleShapesWorld, ABigShapeWhoseCentreIsBehindStillShowsWhereItReachesIntoView) {
  // The plane reaches from z = -150 to 50, so part of it is ahead. The wall's bounding radius is
  // about 2.2, less than its 3 units behind the eye, so none of it shows.
  Add("ground", {0, 0, -50}, {200, 0, 200}).shape = Shape::Plane;
  Add("wall behind", {0, 1, -3}, {4, 2, 0.2f});
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"ground"}));
}

TEST_F(VisibleShapesWorld, BeyondTheLimitTheShapesThatLookSmallestAreLeftOut) {
  Add("ground", {0, 0, 100}, {400, 0, 400}).shape = Shape::Plane;  // far centre, but the biggest on screen
  for (int i = 0; i < 6; ++i)
    Add("pebble " + std::to_string(i), {0, 1, 3.0f + static_cast<float>(i)}, {0.05f, 0.05f, 0.05f});
  Add("crate", {0, 1, 10}, {1, 1, 1});
  // Radius over distance is roughly 0.014 for pebble 0, 0.011 for pebble 1 and 0.087 for the
  // crate, so the other pebbles drop out. Those kept are listed nearest first; a cut by distance
  // alone would have kept pebbles 0 to 2.
  const auto drawn = Drawn(3);
  EXPECT_EQ(drawn, (std::vector<std::string>{"pebble 0", "crate", "ground"}));
}

}  // namespace
}  // namespace render
