#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "level/cut_scene_character_handler.h"
#include "level/cutscene_heli.h"
#include "level/destination_triggered.h"
#include "level/heli_rotor_controller.h"
#include "level/letter_typing.h"
#include "level/level_model.h"
#include "level/look_rotation.h"
#include "platform/physics/colliders.h"
#include "platform/physics/collision_groups.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/ui/widgets.h"
#include "scenes/character_content.h"
#include "scenes/character_figures.h"
#include "scenes/mission_level_builder.h"
#include "scenes/mission_ui.h"
#include "scenes/shape_part.h"
#include "scenes/ui_builders.h"

namespace scenes {
namespace {

using scene_ui::Call;
using scene_ui::Layout;

constexpr int kCutsceneCameraDepth = 10;  // over the landing's follow camera (5) and the player's (0)
constexpr float kRotorDegreesPerSecond = 900.0f;
constexpr glm::vec3 kDoorClosed{1.25f, 0.1f, 0.6f};
constexpr float kDoorTravel = 1.9f;  // the door slides back along the cabin this far
constexpr float kDoorSpeed = 1.2f;   // metres per second
constexpr glm::vec3 kSeat{0.3f, -1.0f, 0.6f};
constexpr glm::vec3 kDoorway{1.7f, -1.0f, 0.6f};
constexpr glm::vec3 kCameraAt{9.0f, 0.5f, 7.5f};

constexpr ui::Color kHullNormal{0.3f, 0.36f, 0.24f, 1.0f};
constexpr ui::Color kHullHalloween{0.16f, 0.12f, 0.2f, 1.0f};
constexpr ui::Color kGlass{0.55f, 0.7f, 0.8f, 0.8f};
constexpr ui::Color kDark{0.12f, 0.12f, 0.12f, 1.0f};
constexpr ui::Color kZoneRing{1.0f, 0.55f, 0.1f, 1.0f};
constexpr ui::Color kZoneCentre{0.95f, 0.95f, 0.9f, 1.0f};

const char* const kNormalStory =
    "Captain, we are over the drop zone. Jump when the door opens, steer your canopy down onto the "
    "marked circle and take the position.";
const char* const kHalloweenStory =
    "Hunter, the cursed ground lies below. Jump when the door opens and glide down onto the marked "
    "circle before the dead wake.";

// The door opens on the animator's cue: it slides back along the cabin while its animation plays.
class SlidingDoor : public engine::Behaviour {
 public:
  void Update() override {
    auto* animator = GetComponent<ui::Animator>();
    if (!animator || animator->state() != CuTsceneHeli::kDoorAnimation) return;
    glm::vec3& at = transform().localPosition;
    at.z = std::max(kDoorClosed.z - kDoorTravel,
                    at.z - kDoorSpeed * static_cast<float>(engine().time().deltaTime));
  }
};

// The helicopter's parts are metal unless they say otherwise.
engine::Blueprint Part(std::string name, glm::vec3 at, render::Shape shape, glm::vec3 size, ui::Color color,
                       render::Material material = render::Material::Metal,
                       glm::vec3 euler = glm::vec3(0.0f)) {
  return ShapePart(std::move(name), at, shape, size, color, euler, material);
}

// The helicopter hovering over the jump: the cabin faces +z, its door on the right (+x) side.
engine::Blueprint HelicopterBlueprint(bool halloween) {
  const ui::Color hull = halloween ? kHullHalloween : kHullNormal;
  engine::Blueprint heli{.name = "Helicopter"};
  heli.children.push_back(Part("Fuselage", {0, 0, 0}, render::Shape::Box, {2.4f, 2.4f, 6.5f}, hull));
  heli.children.push_back(Part("Cockpit", {0, -0.1f, 3.5f}, render::Shape::Sphere, glm::vec3(2.3f), kGlass,
                               render::Material::Plain));
  heli.children.push_back(Part("TailBoom", {0, 0.5f, -6.0f}, render::Shape::Box, {0.6f, 0.6f, 6.0f}, hull));
  heli.children.push_back(Part("TailFin", {0, 1.4f, -8.8f}, render::Shape::Box, {0.2f, 1.8f, 1.0f}, hull));
  for (int side : {-1, 1})
    heli.children.push_back(Part(side < 0 ? "SkidLeft" : "SkidRight",
                                 {1.1f * static_cast<float>(side), -1.6f, 0.3f}, render::Shape::Box,
                                 {0.15f, 0.15f, 5.0f}, kDark));
  engine::Blueprint rotor{.name = "MainRotor", .position = {0, 1.6f, 0}};
  rotor.components.push_back([](engine::GameObject& o) {
    auto& spin = o.AddComponent<HeliRotorController>();
    spin.RotateAxis = HeliRotorController::Axis::Y;
    spin.SetRotarSpeed(kRotorDegreesPerSecond);
  });
  rotor.children.push_back(Part("Blade1", {}, render::Shape::Box, {12.0f, 0.06f, 0.35f}, kDark));
  rotor.children.push_back(Part("Blade2", {}, render::Shape::Box, {12.0f, 0.06f, 0.35f}, kDark,
                                render::Material::Metal, {0, 90, 0}));
  heli.children.push_back(std::move(rotor));
  return heli;
}

// The cutscene's root, hidden until the controller starts the cutscene: the helicopter at the jump, its door,
// the seated and jumping figure of every character (hidden; the cutscene shows the chosen one) and the
// camera that watches the door.
engine::Blueprint CutsceneBlueprint(const DropSettings& drop, bool halloween) {
  engine::Blueprint scene{
      .name = "cutSceneObj", .position = drop.from, .euler = {0, drop.heading, 0}, .active = false};
  scene.children.push_back(HelicopterBlueprint(halloween));
  engine::Blueprint door = Part("HelicopterDoor", kDoorClosed, render::Shape::Box, {0.1f, 1.9f, 1.9f},
                                halloween ? kHullHalloween : kHullNormal);
  door.components.push_back([](engine::GameObject& o) {
    o.AddComponent<ui::Animator>();
    o.AddComponent<SlidingDoor>();
  });
  scene.children.push_back(std::move(door));
  for (std::size_t c = 0; c < character_content::kCharactersPerScreen; ++c) {
    engine::Blueprint seated =
        CharacterFigure("CutsceneSittingHeli[" + std::to_string(c) + "]", halloween, c, FigurePose::Seated);
    seated.position = kSeat;
    seated.euler = {0, 90, 0};  // facing the door
    seated.active = false;
    scene.children.push_back(std::move(seated));
    engine::Blueprint jumping =
        CharacterFigure("CutsceneJumpingHeli[" + std::to_string(c) + "]", halloween, c, FigurePose::Jumping);
    jumping.position = kDoorway;
    jumping.euler = {0, 90, 0};
    jumping.active = false;
    scene.children.push_back(std::move(jumping));
  }
  engine::Blueprint camera{.name = "CutsceneCamera", .position = kCameraAt};
  camera.components.push_back([](engine::GameObject& o) {
    o.transform().localRotation = LookRotation(kDoorClosed - kCameraAt).value_or(glm::quat(1, 0, 0, 0));
    o.AddComponent<render::Camera>().depth = kCutsceneCameraDepth;
  });
  scene.children.push_back(std::move(camera));
  return scene;
}

// The landing zone: a ring on the ground with a flag, a dot on the minimap, and the dome of its trigger.
engine::Blueprint LandingZoneBlueprint(const DropSettings& drop) {
  engine::Blueprint zone{.name = "LandingZone", .position = drop.zone};
  zone.components.push_back([radius = drop.zoneRadius](engine::GameObject& o) {
    auto& dome = o.AddComponent<physics::SphereCollider>();
    dome.radius = radius;
    dome.isTrigger = true;
    dome.filter = physics::DefaultFilter(physics::kTrigger);
    auto& ring = o.AddComponent<render::MeshRenderer>();
    ring.shape = render::Shape::Cylinder;
    ring.size = {2.0f * radius, 0.04f, 2.0f * radius};
    ring.offset = {0, 0.02f, 0};
    ring.material = render::Material::Pickup;
    ring.color = kZoneRing;
    auto& marker = o.AddComponent<shooter::MinimapMarker>();
    marker.kind = shooter::MarkerKind::Objective;
    marker.color = kZoneRing;
  });
  zone.children.push_back(Part("ZoneCentre", {0, 0.03f, 0}, render::Shape::Cylinder,
                               {1.4f * drop.zoneRadius, 0.04f, 1.4f * drop.zoneRadius}, kZoneCentre,
                               render::Material::Plain));
  zone.children.push_back(
      Part("FlagPole", {drop.zoneRadius, 1.6f, 0}, render::Shape::Cylinder, {0.08f, 3.2f, 0.08f}, kDark));
  zone.children.push_back(Part("Flag", {drop.zoneRadius + 0.45f, 2.9f, 0}, render::Shape::Box,
                               {0.9f, 0.55f, 0.04f}, kZoneRing, render::Material::Plain));
  return zone;
}

// Puts `object` among its parent's children just before `before`, so that `before` and what follows it
// (the pause dialog, the end dialogs, the loading screen) are drawn over it.
void PlaceUnder(engine::GameObject& object, engine::GameObject& before) {
  engine::GameObject* parent = before.parent();
  if (!parent || object.parent() != parent) return;
  std::vector<engine::GameObject*> over;
  for (std::size_t i = before.siblingIndex(); i < parent->childCount(); ++i)
    if (engine::GameObject* child = parent->GetChild(i); child != &object) over.push_back(child);
  for (engine::GameObject* child : over) mission_ui::RaiseToTop(*child);
}

// The objective dialog of the drop: the story types itself out, then its OK starts the jump.
engine::GameObject& BuildStoryDialog(MissionBuild& b, CuTsceneHeli& heli) {
  const mission_ui::Theme& theme = mission_ui::ThemeOf(b.halloween);
  engine::GameObject& dialog = mission_ui::MakeMissionDialog(b.canvas, "SecondaryDialogue", theme, 700, 360);
  Layout(scene_ui::MakeText(dialog, "dropTitle", "THE DROP", 34, theme.accent)).Place(0, 20, 700, 48);
  ui::Text& story = scene_ui::MakeText(dialog, "dropStory", "", 24);
  Layout(story).Place(40, 84, 620, 170);
  ui::Button& ok = scene_ui::MakeButton(dialog, "OKObjective", "OK", Call(heli, &CuTsceneHeli::OKObjective));
  Layout(ok).Place(250, 276, 200, 60);
  ok.gameObject().SetActive(false);  // the typing shows it once the story is out
  auto& typing = dialog.AddComponent<LetterTyping>();
  typing.MyText = &story;
  typing.GameStoryString = b.halloween ? kHalloweenStory : kNormalStory;
  typing.Ok = &ok.gameObject();
  Layout(scene_ui::MakeButton(dialog, "skipStory", ">>", Call(typing, &LetterTyping::skipIt)))
      .Place(600, 286, 70, 44);
  return dialog;
}

// The landing sequence's root, hidden until the cutscene ends: the landing zone, the flown body with its
// controls and camera, and the figures of the characters under its canopy (the first level's landing shows
// the chosen one). The level's ground ends the landing too when the body touches it.
engine::GameObject& BuildLanding(MissionBuild& b, engine::GameObject& root, const DropSettings& drop) {
  engine::Blueprint blueprint{.name = "LandSceneObj", .active = false};
  blueprint.children.push_back(LandingZoneBlueprint(drop));
  engine::GameObject& landing = b.engine.Spawn(blueprint, &root);
  auto& zone = landing.Find("LandingZone")->AddComponent<DestinationTriggered>();
  if (engine::GameObject* ground = root.Find("Environment/Ground"))
    ground->AddComponent<handleTerrain>().landingtrigger = &zone;
  BuildLandingFlight(b, landing, drop);
  engine::GameObject* body = nullptr;
  for (physics::Rigidbody* flown : landing.GetComponentsInChildren<physics::Rigidbody>(true))
    if (flown->gameObject().CompareTag("Heli")) body = &flown->gameObject();
  if (!body) return landing;
  auto& figures = landing.AddComponent<CutSceneCharacterHandler>();
  for (std::size_t c = 0; c < character_content::kCharactersPerScreen; ++c) {
    engine::Blueprint figure =
        CharacterFigure("LandingChars[" + std::to_string(c) + "]", b.halloween, c, FigurePose::Standing);
    figure.position = {0, -0.9f, 0};
    figure.active = false;
    figures.LandingChars.emplace_back(&b.engine.Spawn(figure, body));
  }
  return landing;
}

}  // namespace

void BuildLevelDrop(MissionBuild& b, engine::GameObject& root, const MissionLevelTable& table) {
  if (!table.drop) return;
  const DropSettings& drop = *table.drop;
  auto* model = root.GetComponent<LevelModel>();
  engine::GameObject& landing = BuildLanding(b, root, drop);
  auto& zone = *landing.Find("LandingZone")->GetComponent<DestinationTriggered>();

  engine::GameObject& cutscene = b.engine.Spawn(CutsceneBlueprint(drop, b.halloween), &root);
  auto& heli = cutscene.AddComponent<CuTsceneHeli>();
  heli.HelicopterDoor = cutscene.Find("HelicopterDoor");
  for (std::size_t c = 0; c < character_content::kCharactersPerScreen; ++c) {
    heli.CutsceneSittingHeli.emplace_back(cutscene.Find("CutsceneSittingHeli[" + std::to_string(c) + "]"));
    heli.CutsceneJumpingHeli.emplace_back(cutscene.Find("CutsceneJumpingHeli[" + std::to_string(c) + "]"));
  }
  heli.LandingObject = &landing;
  engine::GameObject& dialog = BuildStoryDialog(b, heli);
  heli.SecondaryDialogue = &dialog;
  ui::Button& skip =
      scene_ui::MakeButton(b.canvas, "skipLanding", "Skip", Call(zone, &DestinationTriggered::skipLanding));
  Layout(skip).Place(20, 636, 150, 64);
  skip.gameObject().SetActive(false);
  heli.SkipLandingButton = &skip.gameObject();
  if (b.controller.pause_dailoug) {
    PlaceUnder(dialog, *b.controller.pause_dailoug);
    PlaceUnder(skip.gameObject(), *b.controller.pause_dailoug);
  }

  model->hasCutScene = true;
  model->cutSceneObj = &cutscene;
  model->LandSceneObj = &landing;
}

}  // namespace scenes
