#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "level/control_panel.h"
#include "level/control_panel_keys.h"
#include "level/engine_force_readout.h"
#include "level/follow_target_camera.h"
#include "level/heli_rotor_controller.h"
#include "level/helicopter_controller.h"
#include "level/landing_controls.h"
#include "level/para_trooper_lean.h"
#include "level/ui_game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/time.h"
#include "platform/joystick/touch_joystick.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/widgets.h"
#include "scenes/mission_level_builder.h"
#include "scenes/mission_ui.h"
#include "scenes/shape_part.h"
#include "scenes/ui_builders.h"

namespace scenes {
namespace {

using scene_ui::Call;
using scene_ui::Layout;

// The paratrooper's flight. A steady force share a against drag d gives a steady speed of about
// a (1 + d step) / d:
//   no input: gravity less the hover, 6.8 m/s2, gives 1.65 m/s down, about 36 s from 60 m;
//   forward: the hover three times over, 0.2 m/s down, and 14 m/s2 ahead, 3.4 m/s;
//   speed down: no hover and a little push down, 2.4 m/s down;
//   speed up: lift grows with the engine force (fading with height), so the body slows and then climbs.
constexpr float kMass = 80.0f;
constexpr float kDrag = 4.5f;
// Yaw: the capsule's inertia and this damping give about 65 degrees a second at full steering.
constexpr float kAngularDrag = 16.0f;
constexpr float kHoverAcceleration = 3.0f;
constexpr float kForwardForce = 14.0f;
constexpr float kSteeringSpeed = 2.0f;  // the steering state reaches full deflection in half a second
constexpr float kStartEngineForce = 10.0f;
constexpr float kBodyRadius = 0.45f;
constexpr float kBodyHeight = 1.8f;

// The camera trails behind and above the body and looks down on it and the ground ahead.
constexpr glm::vec3 kCameraOffset{0.0f, 3.5f, -9.0f};
constexpr float kCameraPitch = 20.0f;
constexpr int kLandingCameraDepth = 5;

const engine::AudioClip kEngineStart{"paramotor_start", 0.6};

constexpr ui::Color kOlive{0.33f, 0.38f, 0.22f, 1.0f};
constexpr ui::Color kDarkOlive{0.22f, 0.26f, 0.15f, 1.0f};
constexpr ui::Color kSkin{0.84f, 0.68f, 0.54f, 1.0f};
constexpr ui::Color kCanopyRed{0.86f, 0.32f, 0.16f, 1.0f};
constexpr ui::Color kCanopyStripe{0.95f, 0.86f, 0.3f, 1.0f};
constexpr ui::Color kLine{0.2f, 0.2f, 0.2f, 1.0f};
constexpr ui::Color kBlade{0.12f, 0.12f, 0.12f, 1.0f};

// Two crossed blades spinning about `axis`: `blade` is the size of one, `quarter` the turn of the other
// about that axis.
engine::Blueprint Rotor(std::string name, glm::vec3 at, HeliRotorController::Axis axis, glm::vec3 blade,
                        glm::vec3 quarter) {
  engine::Blueprint rotor{.name = std::move(name), .position = at};
  rotor.components.push_back(
      [axis](engine::GameObject& o) { o.AddComponent<HeliRotorController>().RotateAxis = axis; });
  rotor.children.push_back(ShapePart("Blade1", {}, render::Shape::Box, blade, kBlade));
  rotor.children.push_back(ShapePart("Blade2", {}, render::Shape::Box, blade, kBlade, quarter));
  return rotor;
}

// A suspension line from the harness to a corner of the canopy (both in the model's frame, x and y).
engine::Blueprint SuspensionLine(std::string name, glm::vec2 from, glm::vec2 to) {
  const glm::vec2 d = to - from;
  const float tilt = glm::degrees(std::atan2(d.x, d.y));  // from upright towards +x
  const glm::vec2 mid = 0.5f * (from + to);
  return ShapePart(std::move(name), {mid.x, mid.y, 0.0f}, render::Shape::Box, {0.03f, glm::length(d), 0.03f},
                   kLine, {0, 0, -tilt});
}

// The paratrooper under a ram-air canopy with a small propeller on the back: the model the animator and the
// lean belong to. The canopy's crown vanes and the propeller are the two rotor parts.
engine::Blueprint ParaTrooperModel() {
  engine::Blueprint model{.name = "ParaTrooper"};
  model.components.push_back([](engine::GameObject& o) {
    auto& animator = o.AddComponent<ui::Animator>();
    animator.SetBool("isIdle", true);
    o.AddComponent<ParaTrooperLean>();
  });
  model.children = {
      ShapePart("Torso", {0, 0.15f, 0}, render::Shape::Capsule, {0.55f, 1.0f, 0.55f}, kOlive),
      ShapePart("Legs", {0, -0.55f, 0.05f}, render::Shape::Box, {0.4f, 0.7f, 0.3f}, kDarkOlive),
      ShapePart("Head", {0, 0.82f, 0}, render::Shape::Sphere, {0.3f, 0.3f, 0.3f}, kSkin),
      ShapePart("Helmet", {0, 0.9f, -0.02f}, render::Shape::Sphere, {0.36f, 0.36f, 0.36f}, kDarkOlive),
      ShapePart("Pack", {0, 0.2f, -0.38f}, render::Shape::Box, {0.5f, 0.6f, 0.25f}, kDarkOlive),
      Rotor("Propeller", {0, 0.2f, -0.6f}, HeliRotorController::Axis::Z, {0.08f, 1.1f, 0.03f}, {0, 0, 90}),
      ShapePart("Canopy", {0, 3.5f, 0.2f}, render::Shape::Box, {5.2f, 0.35f, 1.9f}, kCanopyRed),
      ShapePart("CanopyStripe", {0, 3.69f, 0.2f}, render::Shape::Box, {5.22f, 0.04f, 0.5f}, kCanopyStripe),
      Rotor("CanopyVanes", {0, 3.78f, 0.2f}, HeliRotorController::Axis::Y, {1.4f, 0.04f, 0.16f}, {0, 90, 0}),
      SuspensionLine("LineLeft", {-0.25f, 0.6f}, {-2.4f, 3.35f}),
      SuspensionLine("LineRight", {0.25f, 0.6f}, {2.4f, 3.35f}),
      SuspensionLine("LineMiddleLeft", {-0.2f, 0.6f}, {-0.9f, 3.35f}),
      SuspensionLine("LineMiddleRight", {0.2f, 0.6f}, {0.9f, 3.35f}),
  };
  return model;
}

// The flown body, tagged "Heli" for the landing zone and the ground: a dynamic capsule that starts at the
// jump, facing the drop's heading.
engine::Blueprint FlownBody(const DropSettings& drop) {
  engine::Blueprint body{
      .name = "Paratrooper", .tag = "Heli", .position = drop.from, .euler = {0, drop.heading, 0}};
  body.components.push_back([](engine::GameObject& o) {
    auto& shape = o.AddComponent<physics::CapsuleCollider>();
    shape.radius = kBodyRadius;
    shape.height = kBodyHeight;
    auto& rigidbody = o.AddComponent<physics::Rigidbody>();
    rigidbody.mass = kMass;
    rigidbody.drag = kDrag;
    rigidbody.angularDrag = kAngularDrag;
    auto& sound = o.AddComponent<engine::AudioSource>();
    sound.clip = kEngineStart;
    o.AddComponent<HelicopterController>();
  });
  body.children.push_back(ParaTrooperModel());
  body.children.push_back(engine::Blueprint{.name = "CameraTarget", .position = kCameraOffset});
  return body;
}

void Tune(HelicopterController& flight, engine::GameObject& body, ControlPanel& panel) {
  flight.ControlPanel = &panel;
  flight.HelicopterModel = body.GetComponent<physics::Rigidbody>();
  flight.HelicopterSound = body.GetComponent<engine::AudioSource>();
  if (engine::GameObject* vanes = body.Find("ParaTrooper/CanopyVanes"))
    flight.MainRotorController = vanes->GetComponent<HeliRotorController>();
  if (engine::GameObject* propeller = body.Find("ParaTrooper/Propeller"))
    flight.SubRotorController = propeller->GetComponent<HeliRotorController>();
  flight.HeliBody = body.Find("ParaTrooper");
  flight.ForwardForce = kForwardForce;
  flight.speed = kSteeringSpeed;
  // The hover force is applied as force x step: this gives the hover acceleration at the fixed step.
  flight.floatStrength =
      kHoverAcceleration * kMass / static_cast<float>(engine::Time::kDefaultFixedDeltaTime);
  flight._engineForce = kStartEngineForce;
  flight.IsOnGround = false;
  flight.isBlast = false;
}

// The camera rig trails the point behind the body; the lens on it looks down a little.
void BuildCamera(MissionBuild& b, engine::GameObject& landing, engine::GameObject& body) {
  engine::GameObject* target = body.Find("CameraTarget");
  auto& rig = b.engine.CreateObject("LandingCamera", &landing);
  if (target) rig.transform().SetPosition(target->transform().position());
  rig.transform().SetRotation(body.transform().rotation());
  rig.AddComponent<FollowTargetCamera>().Target = target;
  auto& lens = b.engine.CreateObject("LandingView", &rig);
  lens.transform().localRotation = glm::angleAxis(glm::radians(kCameraPitch), glm::vec3(1, 0, 0));
  lens.AddComponent<render::Camera>().depth = kLandingCameraDepth;
}

// A held control: the press and release of the pointer (or the console's `hold`) reach the panel's
// handlers.
void MakeHeldButton(engine::GameObject& group, const char* name, const char* label, ui::Rect place,
                    ControlPanel& panel, void (ControlPanel::*press)(), void (ControlPanel::*release)()) {
  ui::Button& button = scene_ui::MakeButton(group, name, label, nullptr);
  button.AddPressListener(Call(panel, press));
  button.AddReleaseListener(Call(panel, release));
  Layout(button).Place(place.x, place.y, place.w, place.h);
}

joystick::TouchJoystick& MakeStick(engine::GameObject& group, const char* name, const char* label,
                                   ui::Rect place, ui::Color color) {
  ui::Panel& area = scene_ui::MakePanel(group, name, color);
  Layout(area).Place(place.x, place.y, place.w, place.h);
  Layout(scene_ui::MakeText(area.gameObject(), std::string(name) + "Label", label, 22, scene_ui::kMuted))
      .Centre(0.5f, 0.5f, place.w, 30);
  return area.gameObject().AddComponent<joystick::TouchJoystick>();
}

// The key help, opened by the info button over the engine-force read-out.
void BuildInfoPanel(engine::GameObject& group, UIGameController& info, const mission_ui::Theme& theme) {
  engine::GameObject& panel = mission_ui::MakeMissionDialog(group, "InfoPanel", theme, 520, 360);
  Layout(scene_ui::MakeText(panel, "InfoTitle", "LANDING CONTROLS", 30, theme.accent)).Place(0, 18, 520, 40);
  const char* lines[] = {
      "SPACE / CLIMB: more engine force, slower fall",
      "C / DESCEND: less engine force, faster fall",
      "W S / AHEAD BACK: drive on or ease off",
      "A D / LEFT RIGHT, or the steering stick: steer",
      "Q E / TURN: turn on the spot",
  };
  for (std::size_t i = 0; i < std::size(lines); ++i)
    Layout(scene_ui::MakeText(panel, "InfoLine[" + std::to_string(i) + "]", lines[i], 20))
        .Place(30, 76 + 40 * static_cast<float>(i), 460, 30);
  Layout(scene_ui::MakeButton(panel, "CloseInfo", "OK", Call(info, &UIGameController::HideInfo)))
      .Place(190, 290, 140, 50);
  info.InfoPanel = &panel;
}

// The steering controls on the canvas: steering at the right, speed at the left-middle (the bottom-left
// corner stays free for the skip button). The group shows only while the landing does.
engine::GameObject& BuildControls(MissionBuild& b, ControlPanel& panel, HelicopterController& flight) {
  const mission_ui::Theme& theme = mission_ui::ThemeOf(b.halloween);
  engine::GameObject& group = scene_ui::MakeGroup(b.canvas, "LandingControls");
  group.SetActive(false);

  struct Held {
    const char* name;
    const char* label;
    ui::Rect place;
    void (ControlPanel::*press)();
    void (ControlPanel::*release)();
  };
  const Held held[] = {
      {"SpeedUp",
       "CLIMB",
       {30, 246, 170, 60},
       &ControlPanel::SpeedUpPressed,
       &ControlPanel::SpeedUpReleaseed},
      {"SpeedDown",
       "DESCEND",
       {30, 356, 170, 60},
       &ControlPanel::SpeedDownPressed,
       &ControlPanel::SpeedDownReleased},
      {"TurnLeft",
       "TURN <",
       {880, 216, 125, 64},
       &ControlPanel::TrunedLeftButtonPressed,
       &ControlPanel::TrunedLeftButtonReleased},
      {"Forward",
       "AHEAD",
       {1010, 216, 125, 64},
       &ControlPanel::ForwardButtonPressed,
       &ControlPanel::ForwardButtonReleased},
      {"TurnRight",
       "> TURN",
       {1140, 216, 125, 64},
       &ControlPanel::TrunedRightButtonPressed,
       &ControlPanel::TrunedRightButtonReleased},
      {"Left",
       "LEFT",
       {880, 290, 125, 64},
       &ControlPanel::LeftButtonPressed,
       &ControlPanel::LefBtuttonReleased},
      {"Right",
       "RIGHT",
       {1140, 290, 125, 64},
       &ControlPanel::RightButtonPressed,
       &ControlPanel::RightButtonReleased},
      {"Back",
       "BACK",
       {1010, 364, 125, 64},
       &ControlPanel::BackButtonPressed,
       &ControlPanel::BackButtonReleased},
  };
  for (const Held& h : held) MakeHeldButton(group, h.name, h.label, h.place, panel, h.press, h.release);

  ui::Color stickColor = theme.overlay;
  stickColor.a = 0.5f;
  panel.joystickValue = &MakeStick(group, "LandingStick", "STEER", {1010, 450, 210, 210}, stickColor);
  panel.LiftInput_Joystick = &MakeStick(group, "LiftStick", "LIFT", {30, 310, 170, 42}, stickColor);

  auto& info = group.AddComponent<UIGameController>();
  ui::Text& force = scene_ui::MakeText(group, "EngineForceView", "ENGINE", 22, theme.accent);
  Layout(force).Place(30, 206, 170, 34);
  force.gameObject().AddComponent<EngineForceReadout>().helicopter = &flight;
  info.EngineForceView = &force;
  ui::Button& keys =
      scene_ui::MakeButton(group, "InfoButton", "KEYS", Call(info, &UIGameController::ShowInfo));
  Layout(keys).Place(206, 206, 70, 34);
  info.InfoButton = &keys.gameObject();
  BuildInfoPanel(group, info, theme);
  return group;
}

}  // namespace

void BuildLandingFlight(MissionBuild& b, engine::GameObject& landing, const DropSettings& drop) {
  engine::GameObject& body = b.engine.Spawn(FlownBody(drop), &landing);
  auto& panelObject = b.engine.CreateObject("ControlPanel", &landing);
  auto& panel = panelObject.AddComponent<ControlPanel>();
  panel.ParaTrooper = body.Find("ParaTrooper");
  panelObject.AddComponent<ControlPanelKeys>().panel = &panel;
  auto& flight = *body.GetComponent<HelicopterController>();
  Tune(flight, body, panel);
  BuildCamera(b, landing, body);
  engine::GameObject& controls = BuildControls(b, panel, flight);
  // Last, so that a landing already shown shows its controls at once.
  landing.AddComponent<LandingControls>().controls = &controls;
}

}  // namespace scenes
