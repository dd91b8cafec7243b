#include <string>

#include "level/checkpoint.h"
#include "level/checkpoint_controller.h"
#include "level/look_at_target_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/collision_groups.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/minimap_marker.h"
#include "scenes/mission_level_builder.h"

namespace scenes {
namespace {

constexpr float kCheckpointRadius = 1.6f;
constexpr float kCheckpointHeight = 3.0f;
constexpr float kPostHeight = 2.6f;
// The arrow floats above the middle of the player's view, an arm's length ahead.
constexpr glm::vec3 kArrowInView{0.0f, 0.3f, 1.1f};

constexpr ui::Color kCheckpointColor{0.2f, 0.85f, 1.0f, 1.0f};
constexpr ui::Color kPostColor{0.9f, 0.92f, 0.95f, 1.0f};
constexpr ui::Color kArrowColor{1.0f, 0.82f, 0.2f, 1.0f};

engine::Blueprint Look(std::string name, glm::vec3 at, render::Shape shape, glm::vec3 size, ui::Color color,
                       glm::vec3 euler = glm::vec3(0.0f), bool pulse = false) {
  engine::Blueprint part{.name = std::move(name), .position = at, .euler = euler};
  part.components.push_back([=](engine::GameObject& o) {
    auto& look = o.AddComponent<render::MeshRenderer>();
    look.shape = shape;
    look.size = size;
    look.color = color;
    look.material = pulse ? render::Material::Pickup : render::Material::Plain;
    look.pulse = pulse;
  });
  return part;
}

// A checkpoint: a ring on the ground with a post and a pulsing beacon, a trigger as tall as the post, and
// the objective dot on the minimap (shown with the checkpoint, so only the current one has it).
engine::Blueprint CheckpointBlueprint(int index, glm::vec3 at) {
  engine::Blueprint point{.name = "Checkpoint[" + std::to_string(index) + "]", .position = at};
  point.components.push_back([](engine::GameObject& o) {
    auto& trigger = o.AddComponent<physics::CylinderCollider>();
    trigger.radius = kCheckpointRadius;
    trigger.height = kCheckpointHeight;
    trigger.center = {0, 0.5f * kCheckpointHeight, 0};
    trigger.isTrigger = true;
    trigger.filter = physics::DefaultFilter(physics::kTrigger);
    o.AddComponent<Checkpoint>();
    auto& marker = o.AddComponent<shooter::MinimapMarker>();
    marker.kind = shooter::MarkerKind::Objective;
    marker.color = kCheckpointColor;
  });
  point.children = {
      Look("Ring", {0, 0.03f, 0}, render::Shape::Cylinder,
           {2 * kCheckpointRadius, 0.05f, 2 * kCheckpointRadius}, kCheckpointColor),
      Look("Post", {0, 0.5f * kPostHeight, 0}, render::Shape::Cylinder, {0.12f, kPostHeight, 0.12f},
           kPostColor),
      Look("Beacon", {0, kPostHeight + 0.2f, 0}, render::Shape::Sphere, glm::vec3(0.45f), kCheckpointColor,
           {}, true),
  };
  return point;
}

// The arrow: a shaft and a two-sided head, pointing along its +z.
engine::Blueprint ArrowBlueprint() {
  engine::Blueprint arrow{.name = "CheckpointArrow", .position = kArrowInView};
  arrow.components.push_back([](engine::GameObject& o) { o.AddComponent<LookAtTargetController>(); });
  arrow.children = {
      Look("Shaft", {0, 0, -0.04f}, render::Shape::Box, {0.03f, 0.03f, 0.22f}, kArrowColor),
      Look("HeadLeft", {-0.035f, 0, 0.09f}, render::Shape::Box, {0.03f, 0.03f, 0.12f}, kArrowColor,
           {0, 35, 0}),
      Look("HeadRight", {0.035f, 0, 0.09f}, render::Shape::Box, {0.03f, 0.03f, 0.12f}, kArrowColor,
           {0, -35, 0}),
  };
  return arrow;
}

}  // namespace

void BuildLevelRoute(MissionBuild& b, engine::GameObject& root, const MissionLevelTable& table) {
  if (table.checkpoints.empty()) return;
  engine::Blueprint route{.name = "Checkpoints"};
  for (std::size_t i = 0; i < table.checkpoints.size(); ++i)
    route.children.push_back(CheckpointBlueprint(static_cast<int>(i), table.checkpoints[i]));
  engine::GameObject& checkpoints = b.engine.Spawn(route, &root);
  auto& controller = checkpoints.AddComponent<CheckpointController>();
  for (const auto& child : checkpoints.children())
    controller.CheckpointsList.emplace_back(child->GetComponent<Checkpoint>());

  // The arrow rides in front of the player's eyes; a level without a player's camera gets none.
  engine::GameObject* camera = root.Find(std::string("MainFPS/") + shooter::FirstPersonPlayer::kCameraName);
  if (!camera) return;
  engine::GameObject& arrow = b.engine.Spawn(ArrowBlueprint(), camera);
  controller.Arrow = arrow.GetComponent<LookAtTargetController>();
}

}  // namespace scenes
