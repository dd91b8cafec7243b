/*
 * Fills a level with the things its player can take or shoot: loose pickups, crates that may hide
 * one, and an optional practice range. BuildLevelItems looks up the interface objects once and
 * passes them down to the builders. The builders describe objects as blueprints, whose component
 * callbacks set up the object once it is spawned. A link to another live object needs that object
 * first, so a crate's hidden item is spawned before the crate, and the range's targets get their
 * boards after the whole group is spawned.
 */
#include <string>

#include "level/destructible.h"
#include "level/hitable_object_handler.h"
#include "level/level_model.h"
#include "level/pick_up_handler.h"
#include "level/pickup_grenade.h"
#include "level/pickup_script.h"
#include "level/tutorial_handler.h"
#include "mission/gameplay_script_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/colliders.h"
#include "platform/physics/collision_groups.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/ui/widgets.h"
#include "scenes/mission_level_builder.h"

namespace scenes {
namespace {

constexpr float kTriggerRadius = 1.0f;
// The collider, the drawn box and both half-height offsets derive from this edge length, so
// changing it keeps them in step.
constexpr float kCrateSize = 1.0f;
const engine::AudioClip kPickupSound{"pickup", 0.3};
const char* const kHealthNotice = "Your health is nearly full: come back for this when you are hurt";

// The level-1 counter: the health pickups' counter shows in the kill counter's place until the gun is
// taken.
class HealthCounterFirst : public engine::Behaviour {
 public:
  void Start() override {
    // The request is made from Start, not from the builder, and is skipped while no handler is
    // registered.
    if (Gameplay_Script_Handler::gsh) Gameplay_Script_Handler::gsh->HandleCounter(1);
  }
};

// What the items of a level reach in the interface.
struct ItemHud {
  engine::Ref<engine::GameObject> warning;
  engine::Ref<ui::Image> healthBar;
  engine::Ref<engine::GameObject> grenadeButton;
};

// Gathers the references by object name, so renaming one of these canvas objects breaks the link
// without an error here. The result is copied into the pickup callbacks.
ItemHud FindItemHud(MissionBuild& b) {
  ItemHud hud;
  hud.warning = b.canvas.Find("WarningTextBox");
  // The health bar lives in the revive panel; a scene without it leaves the pickups without a bar.
  for (ui::Image* image : b.canvas.GetComponentsInChildren<ui::Image>(true))
    if (image->gameObject().name() == "HealthTextUI") {
      hud.healthBar = image;
      break;
    }
  hud.grenadeButton = b.canvas.Find("gp_3/grenade");
  return hud;
}

// What sets one kind of item apart from another. The tag goes on the spawned object, the name is
// the stem that BuildLevelItems adds an index to, and the marker also decides the colour of the
// minimap dot.
struct ItemLook {
  std::string tag;
  std::string name;
  render::Shape shape;
  glm::vec3 size;
  ui::Color color;
  shooter::MarkerKind marker;
};

ItemLook LookOf(PickupKind kind) {
  switch (kind) {
    case PickupKind::Health:
      return {"Health",
              "HealthPickup",
              render::Shape::Box,
              {0.5f, 0.35f, 0.5f},
              {0.9f, 0.15f, 0.15f, 1},
              shooter::MarkerKind::Pickup};
    case PickupKind::EnergyDrink:
      return {"EnergyDrink",         "EnergyDrink",           render::Shape::Cylinder,
              {0.25f, 0.45f, 0.25f}, {0.2f, 0.55f, 0.95f, 1}, shooter::MarkerKind::Pickup};
    case PickupKind::Grenade:
      return {"Grenade",          "GrenadePickup",        render::Shape::Sphere,
              {0.3f, 0.3f, 0.3f}, {0.25f, 0.4f, 0.2f, 1}, shooter::MarkerKind::Pickup};
    // Leaves the switch for the gun's look below, which also gives the function a return on its
    // last path. A new kind without its own case would come out looking like a gun.
    case PickupKind::Gun:
      break;
  }
  // The level's gun is part of its objective: the minimap shows it as one (and the bot goes for it).
  return {"gun",
          "GunPickup",
          render::Shape::Box,
          {0.8f, 0.25f, 0.2f},
          {0.2f, 0.2f, 0.22f, 1},
          shooter::MarkerKind::Objective};
}

// An item the player takes by walking into it: a trigger sphere, a pulsing shape, a minimap dot, the
// pickup sound on its own audio source.
engine::Blueprint ItemOnGround(const ItemLook& look, std::string name, glm::vec3 at) {
  engine::Blueprint item{.name = std::move(name), .tag = look.tag, .position = at};
  // The look is captured by value because PickupBlueprint passes a temporary that is gone by the
  // time the callback runs.
  item.components.push_back([look](engine::GameObject& o) {
    auto& trigger = o.AddComponent<physics::SphereCollider>();
    trigger.radius = kTriggerRadius;
    trigger.isTrigger = true;
    // Raised by its own radius, the sphere rests on the ground point and reaches from 0 to 2 above
    // it.
    trigger.center = {0, kTriggerRadius, 0};
    trigger.filter = physics::DefaultFilter(physics::kTrigger);
    auto& shape = o.AddComponent<render::MeshRenderer>();
    shape.shape = look.shape;
    shape.size = look.size;
    shape.offset = {0, 0.8f, 0};
    shape.material = render::Material::Pickup;
    shape.color = look.color;
    shape.pulse = true;
    auto& marker = o.AddComponent<shooter::MinimapMarker>();
    marker.kind = look.marker;
    // Objectives get a yellow dot, other items a green one.
    marker.color = look.marker == shooter::MarkerKind::Objective ? ui::Color{1.0f, 0.85f, 0.2f, 1.0f}
                                                                 : ui::Color{0.3f, 0.9f, 0.4f, 1.0f};
    o.AddComponent<engine::AudioSource>().clip = kPickupSound;
  });
  return item;
}

// Adds the pickup behaviour to the common ground item. The caller's name is used for the object,
// and the name inside the look is ignored here.
engine::Blueprint PickupBlueprint(const ItemHud& hud, PickupKind kind, std::string name, glm::vec3 at) {
  engine::Blueprint item = ItemOnGround(LookOf(kind), std::move(name), at);
  item.components.push_back([hud, kind](engine::GameObject& o) {
    // A grenade needs just its button, so it leaves early and gets no PickupScript and no warning
    // text.
    if (kind == PickupKind::Grenade) {
      o.AddComponent<PickupGrenade>().granadeButton = hud.grenadeButton;
      return;
    }
    auto& script = o.AddComponent<PickupScript>();
    script.WarningTextBox = hud.warning;
    script.WarningTexts = {kHealthNotice};
    // The item is its own sound manager, because ItemOnGround put the audio source on this same
    // object.
    script.SoundManager = &o;
    script.HealthTextUI = hud.healthBar;
    // A gun carries both scripts, and both use the audio source on the item.
    if (kind == PickupKind::Gun) o.AddComponent<PickUpHandler>().SoundManager = &o;
  });
  return item;
}

// The broken crate: a few loose planks where the crate stood.
engine::Blueprint BrokenCrateBlueprint(std::string name) {
  // No position is set here: this is a description handed to Destructible, not an object spawned
  // with the level.
  engine::Blueprint broken{.name = std::move(name)};
  const struct {
    glm::vec3 at, size, euler;
  } planks[] = {
      {{-0.3f, 0.06f, 0.1f}, {0.95f, 0.08f, 0.22f}, {0, 25, 0}},
      {{0.25f, 0.06f, -0.2f}, {0.9f, 0.08f, 0.2f}, {0, -40, 0}},
      {{0.1f, 0.2f, 0.3f}, {0.8f, 0.08f, 0.2f}, {20, 70, 0}},
      {{-0.1f, 0.35f, -0.05f}, {0.7f, 0.08f, 0.2f}, {-30, 10, 15}},
  };
  int i = 0;
  // Each callback copies its plank's size, since the local array is gone when the callback runs.
  // The counter names the parts plank0 to plank3.
  for (const auto& plank : planks)
    broken.children.push_back(engine::Blueprint{.name = "plank" + std::to_string(i++),
                                                .position = plank.at,
                                                .euler = plank.euler,
                                                .components = {[size = plank.size](engine::GameObject& o) {
                                                  auto& shape = o.AddComponent<render::MeshRenderer>();
                                                  shape.shape = render::Shape::Box;
                                                  shape.size = size;
                                                  shape.material = render::Material::Crate;
                                                  shape.color = {0.55f, 0.4f, 0.22f, 1};
                                                }}});
  return broken;
}

void AddCrates(MissionBuild& b, engine::GameObject& root, const ItemHud& hud,
               const std::vector<CratePlacement>& crates) {
  for (std::size_t i = 0; i < crates.size(); ++i) {
    const CratePlacement& crate = crates[i];
    const std::string name = "Crate[" + std::to_string(i) + "]";
    engine::GameObject* inside = nullptr;
    // An empty crate leaves the pointer null, and Destructible then gets no item.
    if (crate.holds) {
      engine::Blueprint item = PickupBlueprint(hud, *crate.holds, name + "Item", crate.at);
      // The item is spawned inactive at the crate's own place, so it can't be seen or taken
      // through the box. It hangs under the level root beside the box, not under the box.
      item.active = false;
      inside = &b.engine.Spawn(item, &root);
    }
    engine::Blueprint box{.name = name, .tag = "crate", .position = crate.at, .euler = {0, crate.yaw, 0}};
    // The item must exist by now, because its pointer is captured here by value.
    box.components.push_back([inside, name](engine::GameObject& o) {
      auto& collider = o.AddComponent<physics::BoxCollider>();
      collider.size = glm::vec3(kCrateSize);
      // The crate's position is its foot, so collider and shape are lifted by half the edge and
      // span 0 to 1.
      collider.center = {0, 0.5f * kCrateSize, 0};
      auto& shape = o.AddComponent<render::MeshRenderer>();
      shape.shape = render::Shape::Box;
      shape.size = glm::vec3(kCrateSize);
      shape.offset = {0, 0.5f * kCrateSize, 0};
      shape.material = render::Material::Crate;
      shape.color = {0.62f, 0.45f, 0.25f, 1};
      auto& crate_part = o.AddComponent<Destructible>();
      // Crate number 2 gives "Crate[2]Broken" here, and its hidden item is "Crate[2]Item".
      crate_part.destroyedVersion = BrokenCrateBlueprint(name + "Broken");
      // Despite the field's name, this is whatever kind of pickup the crate holds.
      crate_part.grenade = inside;
    });
    b.engine.Spawn(box, &root);
  }
}

// A pop-up target: the board stands on a hinge at its foot and falls back when it is hit.
engine::Blueprint TargetBlueprint(std::string name, const PracticeRange::Target& target) {
  constexpr glm::vec3 kBoard{1.0f, 1.8f, 0.12f};
  // AddRange searches for the board by this name, so the two must stay the same.
  engine::Blueprint board{.name = "Board"};
  board.components.push_back([kBoard](engine::GameObject& o) {
    auto& collider = o.AddComponent<physics::BoxCollider>();
    collider.size = kBoard;
    // Half of 1.8 puts the centre at 0.9, so the board's foot lies at the stand's origin, the
    // point it turns about.
    collider.center = {0, 0.5f * kBoard.y, 0};
    auto& shape = o.AddComponent<render::MeshRenderer>();
    shape.shape = render::Shape::Box;
    shape.size = kBoard;
    shape.offset = {0, 0.5f * kBoard.y, 0};
    shape.material = render::Material::Target;
    shape.color = {0.92f, 0.9f, 0.86f, 1};
  });
  engine::Blueprint stand{
      .name = std::move(name), .tag = "aiming_board", .position = target.at, .euler = {0, target.yaw, 0}};
  stand.children.push_back(std::move(board));
  stand.components.push_back([](engine::GameObject& o) {
    o.AddComponent<ui::Animation>().clips = {"down_anim", "up_anim"};
    auto& marker = o.AddComponent<shooter::MinimapMarker>();
    marker.kind = shooter::MarkerKind::Objective;
    marker.color = {1.0f, 0.5f, 0.2f, 1.0f};
    auto& handler = o.AddComponent<HitableObjectHandler>();
    // The animation sits on the stand itself. The handler's board is still unset here and is
    // filled in by AddRange.
    handler.animation = &o;
  });
  return stand;
}

void AddRange(MissionBuild& b, engine::GameObject& root, const PracticeRange& range) {
  engine::Blueprint group{.name = "PracticeRange"};
  for (std::size_t i = 0; i < range.weapons.size(); ++i) {
    const PracticeRange::Weapon& weapon = range.weapons[i];
    // The name is left empty because ItemOnGround takes the object's name as a separate argument.
    const ItemLook look{weapon.tag,
                        "",
                        render::Shape::Box,
                        {0.8f, 0.25f, 0.2f},
                        {0.75f, 0.6f, 0.2f, 1},
                        shooter::MarkerKind::Objective};
    engine::Blueprint item = ItemOnGround(look, "PracticeWeapon[" + std::to_string(i) + "]", weapon.at);
    // Practice weapons get the tutorial handler in place of the scripts that ordinary pickups
    // carry.
    item.components.push_back([](engine::GameObject& o) { o.AddComponent<tutorial_handler>(); });
    group.children.push_back(std::move(item));
  }
  for (std::size_t i = 0; i < range.targets.size(); ++i)
    group.children.push_back(TargetBlueprint("Target[" + std::to_string(i) + "]", range.targets[i]));
  engine::GameObject& built = b.engine.Spawn(group, &root);
  // The boards can be linked once the group is live, each handler searching below its own stand.
  for (HitableObjectHandler* target : built.GetComponentsInChildren<HitableObjectHandler>(true))
    target->board = target->gameObject().Find("Board");

  // An empty object that just holds a place and a heading. It is spawned under the root, beside
  // the range group.
  auto& marker = b.engine.Spawn(
      engine::Blueprint{.name = "playerPos2", .position = range.basePosition, .euler = {0, range.baseYaw, 0}},
      &root);
  // A root without a LevelModel still gets the marker, but nothing is pointed at it.
  if (auto* model = root.GetComponent<LevelModel>()) model->playerPos2 = &marker;
}

}  // namespace

void BuildLevelItems(MissionBuild& b, engine::GameObject& root, const MissionLevelTable& table) {
  const ItemHud hud = FindItemHud(b);
  for (std::size_t i = 0; i < table.pickups.size(); ++i) {
    const PickupPlacement& pickup = table.pickups[i];
    // The index is the place in the whole table, not within a kind: a grenade in third place
    // becomes "GrenadePickup[2]".
    b.engine.Spawn(PickupBlueprint(hud, pickup.kind, LookOf(pickup.kind).name + "[" + std::to_string(i) + "]",
                                   pickup.at),
                   &root);
  }
  AddCrates(b, root, hud, table.crates);
  if (table.range) AddRange(b, root, *table.range);
  if (table.pickupCounterFirst) root.AddComponent<HealthCounterFirst>();
}

}  // namespace scenes
