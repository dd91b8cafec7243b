/*
 * Turns one row of the campaign's level table into a live level. It first describes the whole
 * level as a tree of blueprints, spawns that tree in one call, then looks the spawned objects up
 * by name to fill in the level model. The names given in the blueprints and those passed to Find
 * must therefore stay identical. The timer and the separately built parts come last, because they
 * attach to the spawned root.
 */
#include "scenes/mission_level_builder.h"

#include <string>

#include "level/level2_props.h"
#include "level/level_model.h"
#include "level/map_and_brief_case_handler.h"
#include "mission/time_script.h"
#include "platform/audio/audio_source.h"
#include "platform/joystick/touch_joystick.h"
#include "platform/physics/colliders.h"
#include "platform/physics/collision_groups.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/enemy_health.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/shooter/navigation.h"
#include "platform/shooter/player_input.h"
#include "scenes/level_builder.h"

namespace scenes {
namespace {

constexpr float kItemTriggerRadius = 1.0f;
// Sets both how many character slots are created under the player and how many are looked up
// afterwards.
constexpr int kCharactersPerCampaign = 6;
const engine::AudioClip kPickupSound{"pickup", 0.3};

// An item the player takes by walking into it: a trigger sphere, a pulsing shape, an objective dot.
engine::Blueprint ItemBlueprint(std::string name, glm::vec3 at, render::Shape shape, glm::vec3 size,
                                ui::Color color) {
  engine::Blueprint item{.name = std::move(name), .position = at};
  item.components.push_back([shape, size, color](engine::GameObject& o) {
    auto& trigger = o.AddComponent<physics::SphereCollider>();
    trigger.radius = kItemTriggerRadius;
    trigger.isTrigger = true;
    // Raised by its own radius, the sphere rests on the item's position and reaches from 0 to 2
    // above it.
    trigger.center = {0, kItemTriggerRadius, 0};
    trigger.filter = physics::DefaultFilter(physics::kTrigger);
    auto& look = o.AddComponent<render::MeshRenderer>();
    look.shape = shape;
    look.size = size;
    look.offset = {0, 0.6f, 0};
    look.material = render::Material::Pickup;
    look.color = color;
    look.pulse = true;
    auto& marker = o.AddComponent<shooter::MinimapMarker>();
    marker.kind = shooter::MarkerKind::Objective;
    marker.color = {1.0f, 0.85f, 0.2f, 1.0f};
  });
  return item;
}

// Creates the timer under the level's root but shows it through text on the shared canvas, so the
// canvas must already hold "TimerObj" for the lookups to find it.
void AddTimer(MissionBuild& b, engine::GameObject& root, const TimerSettings& settings) {
  auto& timer_object = b.engine.CreateObject("Timer", &root);
  auto& timer = timer_object.AddComponent<TimeScript>();
  timer.TimerVal = settings.seconds;
  timer.mm_ss = settings.minutesSeconds;
  timer.shouldStartOnCondition = settings.startOnOk;
  timer.TimerObj = b.canvas.Find("TimerObj");
  if (engine::GameObject* text = b.canvas.Find("TimerObj/TimerText"))
    timer.TimerText = text->GetComponent<ui::Text>();
  // Only a timer that waits for the briefing's OK listens to that button; if the dialog or button
  // is absent, no listener is added.
  if (settings.startOnOk && b.controller.objective_dailoug)
    if (engine::GameObject* ok = b.controller.objective_dailoug->Find("Ok_dailoug_pressed"))
      if (auto* button = ok->GetComponent<ui::Button>())
        button->AddListener([ref = engine::Ref<TimeScript>(&timer)] {
          // The button belongs to the controller's dialog, not to this level, so the timer is held
          // through a Ref and tested on each press.
          if (ref) ref->setisOkPressed();
        });
}

}  // namespace

engine::GameObject& BuildMissionLevel(MissionBuild& b, int number) {
  // `number` is a zero-based index into the table and must be in range.
  const MissionLevelTable& table = b.levels[static_cast<std::size_t>(number)];
  const LevelTable& world = table.world;
  // The same graph goes to the level's Navigation and to the enemies' blueprint, so both work from
  // the same waypoints.
  const auto graph = GraphOf(world);

  engine::Blueprint level{.name = "totalLevels[" + std::to_string(number) + "]", .active = false};
  level.components.push_back([graph](engine::GameObject& o) {
    o.AddComponent<shooter::Navigation>().graph = graph;
    o.AddComponent<LevelModel>();
  });
  engine::Blueprint scenery = GeometryBlueprint(world, "Environment");
  scenery.active = false;
  level.children.push_back(std::move(scenery));
  level.children.push_back(engine::Blueprint{
      .name = "playerPos", .position = world.playerStart, .euler = {0, world.playerYaw, 0}});
  engine::Blueprint player = ArmedPlayerBlueprint(b.engine, world);
  player.name = "MainFPS";
  player.active = false;
  // Empty, switched-off slots, one per character; the model collects them below in the same order,
  // so index c means the same character in both places.
  for (int c = 0; c < kCharactersPerCampaign; ++c)
    player.children.push_back(
        engine::Blueprint{.name = "charachters[" + std::to_string(c) + "]", .active = false});
  level.children.push_back(std::move(player));
  engine::Blueprint enemies = EnemiesBlueprint(world, graph);
  enemies.active = false;
  level.children.push_back(std::move(enemies));
  for (std::size_t i = 0; i < table.props.size(); ++i) {
    engine::Blueprint prop =
        ItemBlueprint("Prop[" + std::to_string(i) + "]", table.props[i], render::Shape::Box,
                      {0.5f, 0.5f, 0.5f}, {0.95f, 0.75f, 0.2f, 1.0f});
    prop.components.push_back([](engine::GameObject& o) {
      o.AddComponent<engine::AudioSource>().clip = kPickupSound;
      // The prop is its own sound manager, since the audio source sits on the same object.
      o.AddComponent<Level2Props>().SoundManager = &o;
    });
    level.children.push_back(std::move(prop));
  }
  if (table.afterKillItem) {
    engine::Blueprint bone = ItemBlueprint("BoneCollector", *table.afterKillItem, render::Shape::Capsule,
                                           {0.25f, 0.9f, 0.25f}, {0.95f, 0.93f, 0.85f, 1.0f});
    // Stays off at spawn, unlike the props; the model receives it as the item that follows the
    // last kill.
    bone.active = false;
    bone.components.push_back([](engine::GameObject& o) { o.AddComponent<MapAndBriefCaseHandler>(); });
    level.children.push_back(std::move(bone));
  }

  engine::GameObject& root = b.engine.Spawn(level, nullptr);
  auto* model = root.GetComponent<LevelModel>();
  model->Environment = root.Find("Environment");
  model->playerPos = root.Find("playerPos");
  model->Enemies = root.Find("Enemies");
  // Null when the table has no such item, as no "BoneCollector" was spawned.
  model->PickupItemAfterKillingEnemies = root.Find("BoneCollector");
  model->initialHealth = table.initialHealth;
  model->ActiveGuns = table.activeGuns;
  // Slot 0 stands for no such weapon; the model's index then keeps its default. The machine gun
  // follows the same rule.
  model->isSniperlevel = table.sniperSlot != 0;
  if (table.sniperSlot != 0) model->SniperIndex = table.sniperSlot;
  model->haveMachiingun = table.machineGunSlot != 0;
  if (table.machineGunSlot != 0) model->MGIndex = table.machineGunSlot;
  if (engine::GameObject* fps = root.Find("MainFPS")) {
    model->MainFPS = fps;
    auto* player = fps->GetComponent<shooter::FirstPersonPlayer>();
    model->player = player;
    player->SetHooks(b.controller);
    if (auto* input = fps->GetComponent<shooter::PlayerInput>(); input && b.controller.joystick)
      input->moveStick = b.controller.joystick->GetComponent<joystick::TouchJoystick>();
    for (int c = 0; c < kCharactersPerCampaign; ++c)
      model->charachters.emplace_back(fps->Find("charachters[" + std::to_string(c) + "]"));
  }
  const int enemyCount = static_cast<int>(world.enemies.size());
  // A negative count means every enemy, and a larger one is capped. With 8 enemies, -1 gives 8, 5
  // gives 5 and 12 gives 8.
  model->TotalNoEnemies = table.countedEnemies < 0 ? enemyCount : std::min(table.countedEnemies, enemyCount);
  // Deaths are counted for the first TotalNoEnemies children only, so the order of enemies decides
  // which ones matter when the table counts fewer than all.
  if (model->Enemies)
    for (int i = 0; i < model->TotalNoEnemies; ++i)
      if (engine::GameObject* enemy = model->Enemies->GetChild(static_cast<std::size_t>(i)))
        if (auto* health = enemy->GetComponent<shooter::EnemyHealth>()) model->CountDeathsOf(*health);
  if (table.timer) AddTimer(b, root, *table.timer);
  // These calls need the spawned tree: combat finds "Enemies" and "MainFPS" under the root, and
  // the drop writes its cutscene and landing into the LevelModel, or returns at once if the table
  // has no drop.
  BuildLevelCombat(b, root, table);
  BuildLevelItems(b, root, table);
  BuildLevelScripted(b, root, table);
  BuildLevelRoute(b, root, table);
  BuildLevelDrop(b, root, table);
  BuildLevelSkeletonScene(b, root, table);
  return root;
}

}  // namespace scenes
