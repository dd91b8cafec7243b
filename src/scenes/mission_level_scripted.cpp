/*
 * Builds a level's scripted moments from its table: zones that wake held-back enemies, enemies
 * that come down by parachute, a bomb scene with its cutscene parts, and a map or briefcase to
 * collect. Small helpers add shapes, triggers and minimap dots, and the Add functions combine them
 * into blueprints. Objects are spawned first and wired to their handlers afterwards, because the
 * handlers refer to live objects. Several of these links go by object name or by an enemy's index,
 * so names and child order matter.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "level/ai_alert.h"
#include "level/ai_parachute.h"
#include "level/cut_scene_bomb_handler.h"
#include "level/level_model.h"
#include "level/look_rotation.h"
#include "level/map_and_brief_case_handler.h"
#include "platform/physics/colliders.h"
#include "platform/physics/collision_groups.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/enemy_controller.h"
#include "platform/shooter/heading.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/ui/widgets.h"
#include "scenes/character_content.h"
#include "scenes/character_figures.h"
#include "scenes/mission_level_builder.h"
#include "scenes/shooter_tuning.h"

namespace scenes {
namespace {

using G = Gameplay_Script_Handler;

constexpr float kItemTriggerRadius = 1.0f;
// Width and depth also size the red plate on the ground, while the height is used by the trigger
// alone.
constexpr glm::vec3 kSiteSize{3.0f, 2.0f, 3.0f};
constexpr ui::Color kObjectiveDot{1.0f, 0.85f, 0.2f, 1.0f};
constexpr ui::Color kBombRed{0.9f, 0.2f, 0.12f, 1.0f};
// The cutscene cameras win over the player's (0) and the landing's follow camera (5).
constexpr int kSceneCameraDepth = 10;

// The offset moves the drawn shape without moving the object, so a trigger on the same object can
// stay at ground level.
void AddShape(engine::GameObject& o, render::Shape shape, glm::vec3 size, ui::Color color,
              render::Material material = render::Material::Plain, glm::vec3 offset = glm::vec3(0.0f),
              bool pulse = false) {
  auto& look = o.AddComponent<render::MeshRenderer>();
  look.shape = shape;
  look.size = size;
  look.offset = offset;
  look.material = material;
  look.color = color;
  look.pulse = pulse;
}

engine::Blueprint ShapeBlueprint(std::string name, glm::vec3 at, render::Shape shape, glm::vec3 size,
                                 ui::Color color, render::Material material = render::Material::Plain,
                                 glm::vec3 euler = glm::vec3(0.0f)) {
  engine::Blueprint part{.name = std::move(name), .position = at, .euler = euler};
  // Captures by value, since the arguments are gone by the time the callback runs.
  part.components.push_back([=](engine::GameObject& o) { AddShape(o, shape, size, color, material); });
  return part;
}

void AddObjectiveDot(engine::GameObject& o) {
  auto& marker = o.AddComponent<shooter::MinimapMarker>();
  marker.kind = shooter::MarkerKind::Objective;
  marker.color = kObjectiveDot;
}

// A trigger box standing on the ground at its object's position.
void AddTriggerBox(engine::GameObject& o, glm::vec3 size) {
  auto& box = o.AddComponent<physics::BoxCollider>();
  box.size = size;
  // Lifted by half its height: a box 2 high covers 0 to 2 above the object.
  box.center = {0, 0.5f * size.y, 0};
  box.isTrigger = true;
  box.filter = physics::DefaultFilter(physics::kTrigger);
}

void AddTriggerSphere(engine::GameObject& o) {
  auto& sphere = o.AddComponent<physics::SphereCollider>();
  sphere.radius = kItemTriggerRadius;
  // Lifted by the radius, so the sphere touches the ground at the object's position and its top is
  // at 2.
  sphere.center = {0, kItemTriggerRadius, 0};
  sphere.isTrigger = true;
  sphere.filter = physics::DefaultFilter(physics::kTrigger);
}

// The index is the enemy's place among the children of "Enemies", so reordering them changes whom
// the table means. A negative index is turned away before the cast, which would make it a huge
// number. The result may be null and callers have to check it.
engine::GameObject* EnemyAt(engine::GameObject& root, int index) {
  engine::GameObject* enemies = root.Find("Enemies");
  return enemies && index >= 0 ? enemies->GetChild(static_cast<std::size_t>(index)) : nullptr;
}

// ------------------------------------------------------------------------------------------- alert zones

void AddAlertZones(MissionBuild& b, engine::GameObject& root, const std::vector<AlertZoneSettings>& zones) {
  for (std::size_t i = 0; i < zones.size(); ++i) {
    const AlertZoneSettings& zone = zones[i];
    engine::Blueprint blueprint{.name = "AlertZone[" + std::to_string(i) + "]", .position = zone.at};
    blueprint.components.push_back([size = zone.size](engine::GameObject& o) { AddTriggerBox(o, size); });
    // The zone waits on the minimap until it is crossed: a place the player is meant to walk to.
    blueprint.components.push_back(AddObjectiveDot);
    // The zone has to be live before its AIAlert is added, as the list of enemies is filled on the
    // component itself.
    engine::GameObject& built = b.engine.Spawn(blueprint, &root);
    auto& alert = built.AddComponent<AIAlert>();
    alert.isPlayerFixed = zone.playerFixed;
    for (int index : zone.wakes) {
      engine::GameObject* enemy = EnemyAt(root, index);
      auto* ai = enemy ? enemy->GetComponent<shooter::EnemyController>() : nullptr;
      // An index that leads to no enemy, or to one without a controller, is skipped before the
      // deactivation below. Otherwise an enemy could be hidden with no entry in the list to wake
      // it.
      if (!ai) continue;
      enemy->SetActive(false);  // held back until the zone wakes it
      alert.enemiesToWake.emplace_back(ai);
    }
  }
}

// ------------------------------------------------------------------------------------------- parachuters

engine::Blueprint CanopyBlueprint() {
  constexpr float kCanopyHeight = 2.4f;  // over the enemy's head
  constexpr ui::Color kCloth{0.55f, 0.6f, 0.42f, 1.0f};
  constexpr ui::Color kCord{0.25f, 0.25f, 0.22f, 1.0f};
  // Measured from the enemy's feet: the soldier's height plus the gap. Being relative to the
  // enemy, it moves along with it.
  engine::Blueprint canopy{.name = "parachuteObject", .position = {0, kSoldier.height + kCanopyHeight, 0}};
  engine::Blueprint dome = ShapeBlueprint("Dome", {0, 0, 0}, render::Shape::Sphere, glm::vec3(4.2f), kCloth);
  // Flattens the sphere into a dome 4.2 wide and about 1.26 high (4.2 x 0.3).
  dome.scale = {1.0f, 0.3f, 1.0f};
  canopy.children.push_back(std::move(dome));
  for (int side : {-1, 1})
    canopy.children.push_back(
        ShapeBlueprint(side < 0 ? "CordLeft" : "CordRight", {0.9f * static_cast<float>(side), -1.2f, 0},
                       render::Shape::Cylinder, {0.04f, 2.7f, 0.04f}, kCord, render::Material::Plain,
                       {0, 0, 35.0f * static_cast<float>(side)}));
  return canopy;
}

void AddParachuters(MissionBuild& b, engine::GameObject& root, const std::vector<ParachuterSettings>& drops) {
  for (const ParachuterSettings& drop : drops) {
    engine::GameObject* enemy = EnemyAt(root, drop.enemy);
    // Entries that point to no enemy, or to one without a controller, are skipped and leave the
    // object where it stood.
    if (!enemy || !enemy->GetComponent<shooter::EnemyController>()) continue;
    // The height is added to where the enemy stands: standing at 1 with a drop of 20, it starts at
    // 21. A second entry for the same enemy would add its height on top. The canopy is a child and
    // needs no lift of its own.
    enemy->transform().localPosition.y += drop.height;
    engine::GameObject& canopy = b.engine.Spawn(CanopyBlueprint(), enemy);
    auto& parachute = enemy->AddComponent<AIParachute>();
    parachute.parachuteObject = &canopy;
  }
}

// ------------------------------------------------------------------------------------------ the bomb scene

engine::Blueprint BombSiteBlueprint(glm::vec3 at) {
  engine::Blueprint site{.name = "BombSite", .position = at, .active = false};
  site.components.push_back([](engine::GameObject& o) {
    AddTriggerBox(o, kSiteSize);
    // The plate is 0.05 thick with its centre at 0.03, so its underside lies 0.005 above the
    // ground and doesn't coincide with it.
    AddShape(o, render::Shape::Box, {kSiteSize.x, 0.05f, kSiteSize.z}, kBombRed, render::Material::Pickup,
             {0, 0.03f, 0}, true);
    AddObjectiveDot(o);
  });
  // The first child marks the site from afar: a beacon over the charge's crate.
  engine::Blueprint beacon{.name = "SiteBeacon"};
  beacon.children.push_back(ShapeBlueprint("Charge", {0, 0.3f, 0}, render::Shape::Box, glm::vec3(0.6f),
                                           {0.35f, 0.3f, 0.2f, 1}, render::Material::Crate));
  // Four high and centred at 3, the light spans 1 to 5, clear of the crate, whose top is at 0.6.
  beacon.children.push_back(ShapeBlueprint("Light", {0, 3.0f, 0}, render::Shape::Cylinder,
                                           {0.25f, 4.0f, 0.25f}, {1.0f, 0.45f, 0.3f, 0.6f},
                                           render::Material::Pickup));
  site.children.push_back(std::move(beacon));
  return site;
}

engine::Blueprint BlastBlueprint(glm::vec3 target) {
  // The whole blast sits under one inactive object, so switching that object on shows fire and
  // smoke together.
  engine::Blueprint blast{.name = "ParticlesBlast", .position = target, .active = false};
  const struct {
    glm::vec3 at;
    float size;
    ui::Color color;
  } puffs[] = {
      {{0, 2.5f, 0}, 6.0f, {1.0f, 0.6f, 0.1f, 1}},
      {{1.8f, 4.0f, 0.8f}, 3.5f, {1.0f, 0.85f, 0.3f, 1}},
      {{-1.6f, 3.6f, -0.6f}, 3.8f, {0.95f, 0.4f, 0.08f, 1}},
      {{0.2f, 6.5f, 0.3f}, 4.5f, {1.0f, 0.75f, 0.2f, 1}},
  };
  int i = 0;
  for (const auto& puff : puffs)
    blast.children.push_back(ShapeBlueprint("Fire" + std::to_string(i++), puff.at, render::Shape::Sphere,
                                            glm::vec3(puff.size), puff.color, render::Material::Pickup));
  // Ten high and centred at 11, the smoke spans 6 to 16 and so starts inside the topmost fire
  // ball, centred at 6.5.
  blast.children.push_back(ShapeBlueprint("Smoke", {0, 11, 0}, render::Shape::Cylinder, {4.0f, 10.0f, 4.0f},
                                          {0.18f, 0.17f, 0.16f, 0.9f}));
  return blast;
}

// The view of the blast: from over the detonator, looking at the target.
engine::Blueprint BlastCameraBlueprint(glm::vec3 detonator, glm::vec3 target) {
  glm::vec3 flat = target - detonator;
  // Dropping the height difference keeps the step back level, however much higher or lower the
  // target lies.
  flat.y = 0;
  // Normalizing a vector of zero length gives no valid direction, so a target straight above,
  // below or at the detonator falls back to +z.
  const glm::vec3 away = glm::length(flat) > 1e-3f ? glm::normalize(flat) : glm::vec3(0, 0, 1);
  // Four back and four up. With the detonator at the origin and the target at (30, 0, 0), the eye
  // is at (-4, 4, 0) and the look vector below is (34, -1, 0), aimed 3 above the target's foot.
  const glm::vec3 eye = detonator - 4.0f * away + glm::vec3(0, 4.0f, 0);
  const glm::vec3 look = target + glm::vec3(0, 3.0f, 0) - eye;
  engine::Blueprint camera{.name = "MainCamBlast", .position = eye, .active = false};
  camera.components.push_back([look](engine::GameObject& o) {
    // LookRotation may return no value, and the camera then keeps the identity rotation.
    o.transform().localRotation = LookRotation(look).value_or(glm::quat(1, 0, 0, 0));
    o.AddComponent<render::Camera>().depth = kSceneCameraDepth;
  });
  return camera;
}

void AddBombScene(MissionBuild& b, engine::GameObject& root, const BombSettings& bomb) {
  engine::Blueprint scene{.name = "BombScene"};
  scene.children.push_back(BombSiteBlueprint(bomb.site));
  const glm::vec3 toDevice = bomb.devicePosition - bomb.site;
  // The figures face the device. If site and device share a spot there is no direction to take,
  // and the device's own yaw is used.
  const float facing = glm::length(toDevice) > 1e-3f ? shooter::HeadingOf(toDevice) : bomb.deviceYaw;
  // The figures all stand on the same spot, so they start inactive to keep them from showing
  // inside one another.
  for (std::size_t c = 0; c < character_content::kCharactersPerScreen; ++c) {
    engine::Blueprint model =
        CharacterFigure("Level4Chars[" + std::to_string(c) + "]", b.halloween, c, FigurePose::Standing);
    model.position = bomb.site;
    model.euler = {0, facing, 0};
    model.active = false;
    model.components.push_back([](engine::GameObject& o) { o.AddComponent<ui::Animator>(); });
    scene.children.push_back(std::move(model));
  }
  scene.children.push_back(engine::Blueprint{
      .name = "DummyPosition", .position = bomb.devicePosition, .euler = {0, bomb.deviceYaw, 0}});
  // The device the character works, a step ahead of where it stands.
  const glm::vec3 ahead =
      glm::vec3(std::sin(glm::radians(bomb.deviceYaw)), 0, std::cos(glm::radians(bomb.deviceYaw)));
  // The yaw turns from +z towards +x: 0 gives (0, 0, 1) and 90 gives (1, 0, 0). The box is 0.4
  // high and its centre is raised by 0.2, so it rests at the device position's height.
  scene.children.push_back(
      ShapeBlueprint("Device", bomb.devicePosition + 0.7f * ahead + glm::vec3(0, 0.2f, 0), render::Shape::Box,
                     {0.5f, 0.4f, 0.35f}, {0.2f, 0.22f, 0.2f, 1}, render::Material::Metal));
  scene.children.push_back(BlastBlueprint(bomb.target));
  scene.children.push_back(BlastCameraBlueprint(bomb.detonator, bomb.target));
  // The detonator starts inactive. The bomb handler gets a reference to it below.
  engine::Blueprint detonator{.name = "nextTrigger", .position = bomb.detonator, .active = false};
  detonator.components.push_back([](engine::GameObject& o) {
    AddTriggerSphere(o);
    AddShape(o, render::Shape::Box, {0.5f, 0.5f, 0.5f}, kBombRed, render::Material::Pickup, {0, 0.25f, 0},
             true);
    AddObjectiveDot(o);
  });
  scene.children.push_back(std::move(detonator));

  engine::GameObject& built = b.engine.Spawn(scene, &root);
  // From here the parts are found again by name, so these strings must match the names given to
  // the blueprints above.
  engine::GameObject* site = built.Find("BombSite");
  auto& handler = site->AddComponent<CutSceneBombHandler>();
  // Filled in the same order as the figures were built, so index c here is the figure made for
  // character c.
  for (std::size_t c = 0; c < character_content::kCharactersPerScreen; ++c)
    handler.Level4Chars.emplace_back(built.Find("Level4Chars[" + std::to_string(c) + "]"));
  handler.DummyPosition = built.Find("DummyPosition");
  handler.ParticlesBlast = built.Find("ParticlesBlast");
  handler.MainCamBlast = built.Find("MainCamBlast");
  handler.nextTrigger = built.Find("nextTrigger");
  // The trigger needs the handler's address, so it is added after the handler exists and not in
  // the detonator's blueprint.
  handler.nextTrigger->AddComponent<triggerbomb>().handler = &handler;

  // The site waits for the briefing: the controller's enableBomb shows it when the briefing's OK closes it.
  auto* model = root.GetComponent<LevelModel>();
  // The root must already carry its LevelModel when the bomb scene is built.
  model->PickupItemAfterKillingEnemies = site;
  if (!b.controller.objective_dailoug) return;
  engine::GameObject* ok = b.controller.objective_dailoug->Find("Ok_dailoug_pressed");
  auto* button = ok ? ok->GetComponent<ui::Button>() : nullptr;
  // Without a briefing dialog, its OK object or a button on that object, no listener is added and
  // this function leaves the site hidden.
  if (!button) return;
  button->AddListener([controller = engine::Ref<G>(&b.controller), level = engine::Ref<LevelModel>(model),
                       enabled = false]() mutable {
    // The listener stays on the button, so each press checks that controller and level still exist
    // and that this level is the current one. The flag lives in the mutable closure and lets
    // enableBomb run once, however often OK is pressed.
    if (enabled || !controller || !level || controller->currentLevel() != level.get()) return;
    enabled = true;
    controller->enableBomb();
  });
}

// -------------------------------------------------------------------------------------- the objective item

// A pointer hovering over the item, tip down, that the player sees from across the level.
engine::Blueprint GuidanceArrowBlueprint(std::string name, glm::vec3 over) {
  constexpr ui::Color kArrow{1.0f, 0.85f, 0.2f, 1.0f};
  engine::Blueprint arrow{.name = std::move(name), .position = over + glm::vec3(0, 2.6f, 0)};
  // Spans 0.4 to 1.4 above the arrow's origin, which is itself 2.6 above the item.
  arrow.children.push_back(ShapeBlueprint("Shaft", {0, 0.9f, 0}, render::Shape::Cylinder,
                                          {0.14f, 1.0f, 0.14f}, kArrow, render::Material::Pickup));
  // A square turned by 45 degrees stands on its corner, which makes the point. Half its diagonal
  // is about 0.32, so the corner ends near 2.48 above the item's position.
  arrow.children.push_back(ShapeBlueprint("Tip", {0, 0.2f, 0}, render::Shape::Box, {0.45f, 0.45f, 0.12f},
                                          kArrow, render::Material::Pickup, {0, 0, 45}));
  return arrow;
}

void AddObjectiveItem(MissionBuild& b, engine::GameObject& root, const ObjectiveItemSettings& item) {
  // Any kind other than Map is built as the briefcase.
  const bool map = item.kind == ObjectiveItemSettings::Kind::Map;
  engine::Blueprint blueprint{.name = map ? "map" : "case", .position = item.at};
  blueprint.components.push_back([map](engine::GameObject& o) {
    AddTriggerSphere(o);
    // Both shapes float with their centre at 0.6, while the trigger reaches down to the ground.
    // The map, 0.6 tall, spans 0.3 to 0.9.
    if (map)
      AddShape(o, render::Shape::Cylinder, {0.14f, 0.6f, 0.14f}, {0.9f, 0.84f, 0.66f, 1},
               render::Material::Pickup, {0, 0.6f, 0}, true);
    else
      AddShape(o, render::Shape::Box, {0.6f, 0.45f, 0.16f}, {0.35f, 0.22f, 0.12f, 1},
               render::Material::Pickup, {0, 0.6f, 0}, true);
    AddObjectiveDot(o);
  });
  engine::GameObject& built = b.engine.Spawn(blueprint, &root);
  // The arrow hangs under the root and not under the item, so hiding the item doesn't hide it. The
  // handler holds the matching reference, and the field for the other kind stays unset.
  engine::GameObject& arrow =
      b.engine.Spawn(GuidanceArrowBlueprint(map ? "ArrowMap" : "ArrowBrief", item.at), &root);
  auto& handler = built.AddComponent<MapAndBriefCaseHandler>();
  (map ? handler.ArrowMap : handler.ArrowBrief) = &arrow;
}

}  // namespace

// The enemies must already be under the root, since the first two steps look them up there. Empty
// lists add nothing, and the bomb scene and the objective item are built just for tables that have
// them.
void BuildLevelScripted(MissionBuild& b, engine::GameObject& root, const MissionLevelTable& table) {
  AddAlertZones(b, root, table.alertZones);
  AddParachuters(b, root, table.parachuters);
  if (table.bomb) AddBombScene(b, root, *table.bomb);
  if (table.objectiveItem) AddObjectiveItem(b, root, *table.objectiveItem);
}

}  // namespace scenes
