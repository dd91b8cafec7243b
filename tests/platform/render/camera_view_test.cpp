/*
 * Checks that a camera's view puts world points and spheres where a viewer looking along +z, with
 * +x to the right and +y up, would see them. A helper builds a throwaway world with one turned
 * camera and returns its CameraView; tables then run points through Project, and spheres through a
 * Frustum made from such a view's matrix. Further cases pin the field of view, the scale of a
 * parent object and zero camera numbers.
 */
#include "platform/render/camera_view.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera.h"
#include "support/test_world.h"

namespace render {
namespace {

constexpr float kAspect = 16.0f / 9.0f;

// The world dies on return, so the view must hold its own numbers rather than point back at the
// camera. A positive yaw turns right and a positive pitch looks down.
CameraView Looking(float yaw_degrees, float pitch_degrees = 0, glm::vec3 eye = {0, 0, 0}) {
  testing_support::TestWorld w;
  auto& o = w.engine.CreateObject("camera");
  o.transform().localPosition = eye;
  o.transform().SetLocalEulerAngles({pitch_degrees, yaw_degrees, 0});
  return CameraView::Of(o.AddComponent<Camera>(), kAspect);
}

enum class Lands { Centre, Right, Left, Above, Below, Behind };

struct ProjectionCase {
  const char* what;
  float yaw, pitch;
  glm::vec3 point;
  Lands lands;
};

// Landing on a side includes landing outside the picture. With the view turned by 90, {1, 0, 6} is
// 1 ahead and 6 to the left, giving x of about -6 / (0.767 * 16/9) = -4.4, and Project must still
// return it.
const ProjectionCase kProjections[] = {
    {"straight ahead along +z is the centre", 0, 0, {0, 0, 6}, Lands::Centre},
    {"+x is on the right", 0, 0, {2, 0, 6}, Lands::Right},
    {"-x is on the left", 0, 0, {-2, 0, 6}, Lands::Left},
    {"+y is above", 0, 0, {0, 2, 6}, Lands::Above},
    {"behind the eye shows nowhere", 0, 0, {0, 0, -6}, Lands::Behind},
    {"turned right by 90, +x is ahead", 90, 0, {6, 0, 0}, Lands::Centre},
    {"turned right by 90, what was ahead is on the left", 90, 0, {1, 0, 6}, Lands::Left},
    {"turned right by 90, -z is on the right", 90, 0, {6, 0, -2}, Lands::Right},
    {"turned round, +z is behind", 180, 0, {0, 0, 6}, Lands::Behind},
    {"looking down (positive pitch), a point ahead on the level sits above the centre",
     0,
     30,
     {0, 0, 6},
     Lands::Above},
    {"looking up, a point ahead on the level sits below the centre", 0, -30, {0, 0, 6}, Lands::Below},
};

TEST(CameraView, PointsLandWhereALookAlongPlusZWithPlusXToTheRightPutsThem) {
  for (const ProjectionCase& c : kProjections) {
    SCOPED_TRACE(c.what);
    const auto p = Looking(c.yaw, c.pitch).Project(c.point);
    // Goes on to the next case before p is read; the Behind label in the switch below only
    // completes the list of enumerators.
    if (c.lands == Lands::Behind) {
      EXPECT_FALSE(p.has_value());
      continue;
    }
    ASSERT_TRUE(p.has_value());
    switch (c.lands) {
      case Lands::Centre:
        EXPECT_NEAR(p->x, 0, 1e-4);
        EXPECT_NEAR(p->y, 0, 1e-4);
        break;
      case Lands::Right:
        EXPECT_GT(p->x, 0.05);
        break;
      case Lands::Left:
        EXPECT_LT(p->x, -0.05);
        break;
      case Lands::Above:
        EXPECT_GT(p->y, 0.05);
        break;
      case Lands::Below:
        EXPECT_LT(p->y, -0.05);
        break;
      case Lands::Behind:
        break;
    }
    EXPECT_GT(p->z, -1);
    EXPECT_LT(p->z, 1);
  }
}

TEST(CameraView, TheVerticalFieldOfViewReachesTheTopEdgeAndTheAspectWidensIt) {
  // A point at half the vertical field of view above the axis is on the top edge; at the same angle sideways
  // it is inside the picture by the aspect.
  const float half = glm::radians(75.0f / 2);
  // tan(37.5 degrees) * 10 is about 7.67. Upwards that gives y = 1; sideways the picture is 16/9
  // wider, so x = 0.5625.
  const CameraView v = Looking(0);
  const auto top = v.Project({0, std::tan(half) * 10, 10});
  const auto side = v.Project({std::tan(half) * 10, 0, 10});
  ASSERT_TRUE(top && side);
  EXPECT_NEAR(top->y, 1, 1e-4);
  EXPECT_NEAR(side->x, 1 / kAspect, 1e-4);
}

TEST(CameraView, NearerPointsAreShallowerAndTheEyeAndForwardFollowTheWorldTransform) {
  testing_support::TestWorld w;
  auto& player = w.engine.CreateObject("player");
  player.transform().localPosition = {3, 0, -2};
  player.transform().SetLocalEulerAngles({0, 90, 0});
  player.transform().localScale = glm::vec3(2.0f);  // a scaled body does not stretch the view
  auto& head = player.CreateChild("FirstPersonCamera");
  head.transform().localPosition = {0, 0.8f, 0};  // 1.6 m up through the body's scale
  const CameraView v = CameraView::Of(head.AddComponent<Camera>(), kAspect);
  EXPECT_NEAR(v.eye.x, 3, 1e-5);
  EXPECT_NEAR(v.eye.y, 1.6, 1e-5);
  EXPECT_NEAR(v.eye.z, -2, 1e-5);
  EXPECT_NEAR(v.forward.x, 1, 1e-5);
  // Both points lie straight ahead along +x, 2 and 37 units from the eye, so only their depth may
  // differ.
  const auto near_point = v.Project({5, 1.6f, -2});
  const auto far_point = v.Project({40, 1.6f, -2});
  ASSERT_TRUE(near_point && far_point);
  EXPECT_NEAR(near_point->x, 0, 1e-4);
  EXPECT_NEAR(near_point->y, 0, 1e-4) << "the scale of the body does not tilt or stretch the view";
  EXPECT_LT(near_point->z, far_point->z);
}

struct SphereCase {
  const char* what;
  glm::vec3 centre;
  float radius;
  bool shows;
};

// At depth 10 the view reaches about 13.6 to each side and 7.7 up. The sphere at x = 14 has its
// centre outside, but its radius of 2 reaches in; the one at z = -1 reaches forward to z = 1.
const SphereCase kSpheres[] = {
    {"ahead", {0, 0, 10}, 0.5f, true},
    {"behind", {0, 0, -10}, 0.5f, false},
    {"behind but reaching round the eye", {0, 0, -1}, 2, true},
    {"far out to the side", {50, 0, 10}, 1, false},
    {"just past the side edge but overlapping it", {14, 0, 10}, 2, true},
    {"above the top", {0, 30, 10}, 1, false},
    {"beyond the far clip", {0, 0, 450}, 10, false},
    {"closer than the near clip, in front", {0, 0, 0.01f}, 0.001f, false},
};

TEST(Frustum, ASphereShowsOnlyWhenItReachesIntoTheView) {
  const Frustum frustum(Looking(0).viewProjection);
  for (const SphereCase& c : kSpheres) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(frustum.Intersects(c.centre, c.radius), c.shows);
  }
}

TEST(CameraView, OddCameraNumbersStillGiveAFinitePicture) {
  // A plain perspective matrix divides by the aspect, the tangent of the half angle and the gap
  // between the clip planes, so zeros must be replaced before it is built.
  const CameraView v = CameraView::From(glm::mat4(1.0f), 0, 0, 0, 0);
  const auto p = v.Project({0.3f, 0.2f, 5});
  ASSERT_TRUE(p.has_value());
  EXPECT_TRUE(std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z));
}

}  // namespace
}  // namespace render
