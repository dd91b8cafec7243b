// The last Halloween level's ending: the bone raises the crypt's guardian, a giant skeleton climbing out of
// the ground, watched from a camera of its own while the complete dialog comes up.
#include <string>

#include "platform/engine/game_object.h"

#include "level/level_model.h"
#include "level/look_rotation.h"
#include "level/tween_manager_3d.h"
#include "platform/render/camera.h"
#include "scenes/mission_level_builder.h"
#include "scenes/shape_part.h"

namespace scenes {
namespace {

constexpr ui::Color kBone{0.93f, 0.9f, 0.8f, 1.0f};
constexpr ui::Color kEyes{1.0f, 0.25f, 0.05f, 1.0f};
constexpr float kRiseSeconds = 2.0f;
constexpr float kBuried = -7.0f;  // how deep the skeleton starts, its feet at its origin
constexpr int kCameraDepth = 10;  // over the player's camera

using render::Shape;

// About six metres of bones facing +z, its feet at its origin.
engine::Blueprint GiantSkeleton(glm::vec3 at) {
  engine::Blueprint giant{.name = "GiantSkeleton", .position = at};
  auto& parts = giant.children;
  parts.push_back(ShapePart("Skull", {0, 5.5f, 0}, Shape::Sphere, {1.1f, 1.2f, 1.1f}, kBone));
  parts.push_back(ShapePart("Jaw", {0, 4.85f, 0.2f}, Shape::Box, {0.75f, 0.3f, 0.6f}, kBone));
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "Left" : "Right";
    parts.push_back(ShapePart("Eye" + s, {0.24f * side, 5.6f, 0.5f}, Shape::Sphere, glm::vec3(0.22f), kEyes));
    parts.push_back(ShapePart("UpperArm" + s, {1.15f * side, 3.9f, 0}, Shape::Cylinder, {0.22f, 1.4f, 0.22f},
                              kBone, {0, 0, -35 * side}));
    parts.push_back(ShapePart("Forearm" + s, {1.75f * side, 4.9f, 0.3f}, Shape::Cylinder,
                              {0.18f, 1.3f, 0.18f}, kBone, {-20, 0, 10 * side}));
    parts.push_back(
        ShapePart("Hand" + s, {1.9f * side, 5.65f, 0.5f}, Shape::Sphere, {0.35f, 0.45f, 0.2f}, kBone));
    parts.push_back(
        ShapePart("Thigh" + s, {0.4f * side, 1.55f, 0}, Shape::Cylinder, {0.26f, 1.5f, 0.26f}, kBone));
    parts.push_back(
        ShapePart("Shin" + s, {0.42f * side, 0.45f, 0}, Shape::Cylinder, {0.22f, 1.0f, 0.22f}, kBone));
  }
  parts.push_back(ShapePart("Spine", {0, 3.3f, -0.15f}, Shape::Cylinder, {0.2f, 2.6f, 0.2f}, kBone));
  for (int rib = 0; rib < 4; ++rib)
    parts.push_back(ShapePart("Rib[" + std::to_string(rib) + "]",
                              {0, 4.3f - 0.3f * static_cast<float>(rib), 0}, Shape::Box,
                              {1.5f - 0.12f * static_cast<float>(rib), 0.12f, 0.55f}, kBone));
  parts.push_back(ShapePart("Pelvis", {0, 2.25f, 0}, Shape::Box, {1.1f, 0.35f, 0.5f}, kBone));
  giant.components.push_back([at](engine::GameObject& o) {
    // Up out of the ground each time the scene is shown; x stays, z stands at its place.
    auto& rise = o.AddComponent<TweenManager3D>();
    rise.isY = true;
    rise.startY = at.y + kBuried;
    rise.endY = at.y;
    rise.isZ = false;
    rise.endZ = at.z;
    rise.duration = kRiseSeconds;
    rise.ease = tween::Ease::OutCubic;
  });
  return giant;
}

}  // namespace

void BuildLevelSkeletonScene(MissionBuild& b, engine::GameObject& root, const MissionLevelTable& table) {
  if (!table.skeletonScene) return;
  const SkeletonSceneSettings& scene = *table.skeletonScene;
  engine::Blueprint blueprint{.name = "CutsceneSkeleton", .active = false};
  engine::Blueprint giant = GiantSkeleton(scene.at);
  giant.euler = {0, scene.yaw, 0};
  blueprint.children.push_back(std::move(giant));
  engine::Blueprint camera{.name = "SkeletonCamera", .position = scene.cameraAt};
  // It looks at the skeleton's chest from where the table puts it.
  const glm::vec3 chest = scene.at + glm::vec3(0, 3.5f, 0);
  camera.components.push_back([chest](engine::GameObject& o) {
    o.AddComponent<render::Camera>().depth = kCameraDepth;
    if (const auto look = LookRotation(chest - o.transform().position())) o.transform().SetRotation(*look);
  });
  blueprint.children.push_back(std::move(camera));
  engine::GameObject& skeleton = b.engine.Spawn(blueprint, &root);
  if (auto* model = root.GetComponent<LevelModel>()) model->CutsceneSkeleton = &skeleton;
}

}  // namespace scenes
