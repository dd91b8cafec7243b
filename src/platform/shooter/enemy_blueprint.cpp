/*
 * Describes an enemy as a blueprint whose root stands at the feet and whose children are measured
 * up from there. FigureOf first splits the capsule into head and body, and the part builders turn
 * that split into matching colliders and shapes, so what is drawn is what can be hit, apart from
 * the arm and gun. The component functions are stored in the blueprint and fill in an object when
 * they are called with it.
 */
#include "platform/shooter/enemy_blueprint.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/body_part.h"
#include "platform/shooter/enemy_controller.h"
#include "platform/shooter/enemy_health.h"
#include "platform/shooter/minimap_marker.h"

namespace shooter {
namespace {

// The figure's proportions, from its capsule: a head on a body, together the enemy's full height.
struct Figure {
  float headRadius;
  float bodyHeight;
};

Figure FigureOf(const EnemySpec& tuning) {
  // The smaller limit wins. With radius 0.4 and height 1.8, the head radius is min(0.24, 0.198) =
  // 0.198 and the body 1.8 - 0.396 = 1.404 high.
  const float head = std::min(0.6f * tuning.radius, 0.11f * tuning.height);
  // A capsule cannot be shorter than its two round ends, hence the floor of twice the radius.
  return {head, std::max(tuning.height - 2.0f * head, 2.0f * tuning.radius)};
}

engine::Blueprint BodyBlueprint(const EnemySpec& tuning, const Figure& figure) {
  engine::Blueprint body{.name = "Body", .position = {0.0f, 0.5f * figure.bodyHeight, 0.0f}};
  // The function outlives both reference parameters, so it captures copies.
  body.components.push_back([tuning, figure](engine::GameObject& o) {
    auto& collider = o.AddComponent<physics::CapsuleCollider>();
    collider.radius = tuning.radius;
    collider.height = figure.bodyHeight;
    collider.filter = physics::DefaultFilter(physics::kEnemy);
    o.AddComponent<BodyPart>().multiplier = tuning.bodyMultiplier;
    auto& look = o.AddComponent<render::MeshRenderer>();
    look.shape = render::Shape::Capsule;
    look.size = {2.0f * tuning.radius, figure.bodyHeight, 2.0f * tuning.radius};
    look.material = render::Material::EnemyBody;
  });
  return body;
}

engine::Blueprint HeadBlueprint(const EnemySpec& tuning, const Figure& figure) {
  // EnemyController looks this child up by name and uses its position as the eyes, so the name
  // must stay. In the example above the centre is at 1.602, which puts the underside of the head
  // at 1.404, the top of the body.
  engine::Blueprint head{.name = "Head", .position = {0.0f, tuning.height - figure.headRadius, 0.0f}};
  head.components.push_back([tuning, figure](engine::GameObject& o) {
    auto& collider = o.AddComponent<physics::SphereCollider>();
    collider.radius = figure.headRadius;
    collider.filter = physics::DefaultFilter(physics::kEnemy);
    auto& part = o.AddComponent<BodyPart>();
    part.multiplier = tuning.headMultiplier;
    part.head = true;
    auto& look = o.AddComponent<render::MeshRenderer>();
    look.shape = render::Shape::Sphere;
    look.size = glm::vec3(2.0f * figure.headRadius);
    look.material = render::Material::EnemyHead;
  });
  return head;
}

// Drawn only: an arm reaching forward from the right shoulder and the rifle it holds.
engine::Blueprint BoxLook(std::string name, glm::vec3 centre, glm::vec3 size, render::Material material) {
  engine::Blueprint box{.name = std::move(name), .position = centre};
  box.components.push_back([size, material](engine::GameObject& o) {
    auto& look = o.AddComponent<render::MeshRenderer>();
    look.shape = render::Shape::Box;
    look.size = size;
    look.material = material;
  });
  return box;
}

}  // namespace

engine::Blueprint EnemyBlueprint(const EnemySpec& tuning, glm::vec3 feet, float yaw,
                                 std::vector<glm::vec3> patrol) {
  const Figure figure = FigureOf(tuning);
  engine::Blueprint enemy{.name = "Enemy", .tag = "Enemy", .position = feet, .euler = {0.0f, yaw, 0.0f}};
  enemy.components.push_back([](engine::GameObject& o) {
    auto& body = o.AddComponent<physics::Rigidbody>();
    // The controller sets the transform itself, so gravity and contacts must not move the body
    // too.
    body.isKinematic = true;
    body.useGravity = false;
    body.freezeRotation = true;
  });
  enemy.components.push_back(
      [tuning](engine::GameObject& o) { o.AddComponent<EnemyHealth>().maxHitPoints = tuning.hitPoints; });
  enemy.components.push_back([tuning, patrol = std::move(patrol)](engine::GameObject& o) {
    auto& controller = o.AddComponent<EnemyController>();
    controller.tuning = tuning;
    // Copied, not moved, so the same blueprint can build more than one enemy. The controller's
    // Awake reads both fields, so they must be set before it runs.
    controller.patrol = patrol;
  });
  enemy.components.push_back(
      [](engine::GameObject& o) { o.AddComponent<MinimapMarker>().kind = MarkerKind::Enemy; });

  enemy.children.push_back(BodyBlueprint(tuning, figure));
  enemy.children.push_back(HeadBlueprint(tuning, figure));
  const float shoulder = 0.82f * figure.bodyHeight;
  const float arm_length = 0.45f;
  // The arm spans 0 to 0.45 in front of the root and the gun 0.3 to 0.9, so the two overlap and
  // look joined.
  enemy.children.push_back(BoxLook("Arm", {0.8f * tuning.radius, shoulder, 0.5f * arm_length},
                                   {0.1f, 0.1f, arm_length}, render::Material::EnemyBody));
  enemy.children.push_back(BoxLook("Gun", {0.8f * tuning.radius, shoulder + 0.05f, arm_length + 0.15f},
                                   {0.07f, 0.1f, 0.6f}, render::Material::Metal));
  return enemy;
}

}  // namespace shooter
