/*
 * Checks how a renderer's shape, size and offset become a model matrix, a capsule stretch and a
 * bounding sphere. One table drives points of the unit shapes through PlaceShape and Place and
 * compares where they land; the other tests add a turned parent, a scaled child, and sizes of zero
 * or less.
 */
#include "platform/render/shape_placement.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace render {
namespace {

// Where a point of the unit shape ends up in the world (a capsule's point moves with its half first).
glm::vec3 Place(const ShapePlacement& p, glm::vec3 unit_point, float capsule_half = 0) {
  // The stretch is added in unit space, before the matrix scales it. For size {0.6, 1.8, 0.6} the
  // expected stretch is 1: the top at 0.5 + 1 = 1.5 is scaled by 0.6 to 0.9.
  unit_point.y += capsule_half * p.capsuleStretch;
  return glm::vec3(p.model * glm::vec4(unit_point, 1.0f));
}

struct ShapeCase {
  const char* what;
  Shape shape;
  glm::vec3 size;
  glm::vec3 unitPoint;  // a point of the unit shape ...
  float capsuleHalf;    // ... on the capsule's top (+1) or bottom (-1) half
  glm::vec3 lands;      // ... and where the shape's size puts it, relative to the shape's centre
  float radius;
};

// Some sizes carry a number on an axis the shape ignores: a sphere reads x alone, a cylinder x and
// y, a plane x and z. The radius is that of a sphere round the whole shape, for the box 0.5 *
// sqrt(4 + 16 + 36) = 3.74.
const ShapeCase kShapes[] = {
    {"a box corner at half its extents", Shape::Box, {2, 4, 6}, {0.5f, 0.5f, 0.5f}, 0, {1, 2, 3}, 3.7416575f},
    {"a sphere's side at its radius", Shape::Sphere, {3, 9, 9}, {0.5f, 0, 0}, 0, {1.5f, 0, 0}, 1.5f},
    {"a capsule's top at half its height",
     Shape::Capsule,
     {0.6f, 1.8f, 0.6f},
     {0, 0.5f, 0},
     1,
     {0, 0.9f, 0},
     0.9f},
    {"a capsule's bottom at minus half its height",
     Shape::Capsule,
     {0.6f, 1.8f, 0.6f},
     {0, -0.5f, 0},
     -1,
     {0, -0.9f, 0},
     0.9f},
    {"a capsule's side keeps its radius",
     Shape::Capsule,
     {0.6f, 1.8f, 0.6f},
     {0.5f, 0, 0},
     1,
     {0.3f, 0.6f, 0},
     0.9f},
    {"a capsule shorter than it is wide is a ball",
     Shape::Capsule,
     {1, 0.4f, 1},
     {0, 0.5f, 0},
     1,
     {0, 0.5f, 0},
     0.5f},
    {"a cylinder's rim at its radius and half height",
     Shape::Cylinder,
     {2, 3, 9},
     {0.5f, 0.5f, 0},
     0,
     {1, 1.5f, 0},
     1.8027756f},
    {"a plane's corner at half its size, flat",
     Shape::Plane,
     {40, 7, 20},
     {0.5f, 0, 0.5f},
     0,
     {20, 0, 10},
     22.36068f},
};

TEST(ShapePlacement, TheSizeStretchesEachUnitShapeAsItsKindReadsIt) {
  testing_support::TestWorld w;
  auto& o = w.engine.CreateObject("shape");
  o.transform().localPosition = {10, 0, 5};
  auto& r = o.AddComponent<MeshRenderer>();
  r.offset = {0, 1, 0};
  const glm::vec3 centre = glm::vec3(10, 1, 5);
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.what);
    r.shape = c.shape;
    r.size = c.size;
    const ShapePlacement p = PlaceShape(r);
    const glm::vec3 at = Place(p, c.unitPoint, c.capsuleHalf) - centre;
    EXPECT_NEAR(at.x, c.lands.x, 1e-5);
    EXPECT_NEAR(at.y, c.lands.y, 1e-5);
    EXPECT_NEAR(at.z, c.lands.z, 1e-5);
    EXPECT_NEAR(p.centre.x, centre.x, 1e-5);
    EXPECT_NEAR(p.centre.y, centre.y, 1e-5);
    EXPECT_NEAR(p.centre.z, centre.z, 1e-5);
    EXPECT_NEAR(p.radius, c.radius, 1e-4);
  }
}

TEST(ShapePlacement, TheObjectsRotationScaleAndParentsCarryTheShapeAndItsBounds) {
  testing_support::TestWorld w;
  auto& parent = w.engine.CreateObject("enemy");
  parent.transform().localPosition = {0, 0, 10};
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  auto& child = parent.CreateChild("body");
  child.transform().localScale = {1, 2, 1};
  auto& r = child.AddComponent<MeshRenderer>();
  r.shape = Shape::Box;
  r.size = {1, 1, 2};
  r.offset = {0, 0, 1};  // one unit ahead of the object, which the parent turned towards +x
  const ShapePlacement p = PlaceShape(r);
  EXPECT_NEAR(p.centre.x, 1, 1e-5);
  EXPECT_NEAR(p.centre.z, 10, 1e-5);
  // The half diagonal 0.5 * sqrt(1 + 1 + 4) = 1.22 is doubled to 2.45. The stretched box really
  // needs 1.5, but taking the largest scale keeps the sphere from being too small whichever axis
  // is stretched.
  EXPECT_NEAR(p.radius, 0.5f * std::sqrt(6.0f) * 2, 1e-4) << "the largest scale grows the bounds";
  // The box's far end along its local z is along world +x now.
  const glm::vec3 end = glm::vec3(p.model * glm::vec4(0, 0, 0.5f, 1));
  // The centre at x = 1 plus half the length of 2.
  EXPECT_NEAR(end.x, 2, 1e-5);
  EXPECT_NEAR(end.z, 10, 1e-5);
}

TEST(ShapePlacement, ANegativeOrZeroSizeGivesNoNegativeBounds) {
  testing_support::TestWorld w;
  auto& r = w.engine.CreateObject("flat").AddComponent<MeshRenderer>();
  for (Shape shape : {Shape::Box, Shape::Sphere, Shape::Capsule, Shape::Cylinder, Shape::Plane}) {
    r.shape = shape;
    // A capsule's stretch depends on its height against its width, so a width of -1 must give
    // neither a negative nor an infinite result.
    r.size = {-1, 0, -2};
    const ShapePlacement p = PlaceShape(r);
    EXPECT_GE(p.radius, 0);
    EXPECT_GE(p.capsuleStretch, 0);
    EXPECT_TRUE(std::isfinite(p.capsuleStretch));
  }
}

}  // namespace
}  // namespace render
