// The landing's flight: the control panel's key codes, the flight model's engine force and steering state,
// its forces, the steering stick and its lean, the keys, and the landing as the mission builds it.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "build_stand.h"
#include "level/control_panel.h"
#include "level/control_panel_keys.h"
#include "level/heli_rotor_controller.h"
#include "level/helicopter_controller.h"
#include "level/ui_game_controller.h"
#include "mission/gameplay_script_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/joystick/touch_joystick.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "scenes/mission_build.h"
#include "scenes/mission_level_builder.h"
#include "support/test_world.h"

namespace {

constexpr double kStep = 0.02;  // one fixed step per frame of this length
constexpr float kMass = 80.0f;
constexpr float kSpeed = 2.0f;  // the steering state moves 0.04 a step under input

// A flight model on a weightless body without drag, fed by a panel with its two sticks, its lean and its
// keys.
struct FlightRig {
  // Builds the rig under a switched-off root and fills in the pointers first, so that the
  // components start only once panel, sticks and rotors are wired. Switching the root on and
  // running one frame lets Start run, so a new rig already has one step behind it.
  FlightRig() {
    engine.CreateObject("Physics").AddComponent<physics::PhysicsWorld>();
    auto& root = engine.CreateObject("Landing");
    root.SetActive(false);
    auto& body = engine.CreateObject("Body", &root);
    body.AddComponent<physics::SphereCollider>();
    rigidbody = &body.AddComponent<physics::Rigidbody>();
    rigidbody->mass = kMass;
    rigidbody->useGravity = false;
    sound = &body.AddComponent<engine::AudioSource>();
    sound->clip = {"engine", 1.0};
    flight = &body.AddComponent<HelicopterController>();
    mainRotor = &engine.CreateObject("MainRotor", &body).AddComponent<HeliRotorController>();
    subRotor = &engine.CreateObject("SubRotor", &body).AddComponent<HeliRotorController>();
    auto& trooper = engine.CreateObject("ParaTrooper", &body);
    animator = &trooper.AddComponent<ui::Animator>();
    auto& panelObject = engine.CreateObject("Panel", &root);
    panel = &panelObject.AddComponent<ControlPanel>();
    panelObject.AddComponent<ControlPanelKeys>().panel = panel;
    steering = &engine.CreateObject("LandingStick", &root).AddComponent<joystick::TouchJoystick>();
    lift = &engine.CreateObject("LiftStick", &root).AddComponent<joystick::TouchJoystick>();
    panel->joystickValue = steering;
    panel->LiftInput_Joystick = lift;
    panel->ParaTrooper = &trooper;
    flight->ControlPanel = panel;
    flight->HelicopterModel = rigidbody;
    flight->HelicopterSound = sound;
    flight->MainRotorController = mainRotor;
    flight->SubRotorController = subRotor;
    flight->speed = kSpeed;
    root.SetActive(true);
    w.Frames(1, kStep);  // Start: the flight model listens to the panel
  }

  // The panel stops raising its codes and polling its stick: the steering state and flags stay as set.
  void HoldStill() { panel->SetEnabled(false); }
  glm::vec3 Velocity() const { return rigidbody->velocity(); }
  float YawRate() const { return rigidbody->angularVelocity().y; }

  testing_support::TestWorld w;
  // Bound to the world declared just above it. Members initialise in declaration order, so `w` has
  // to stay first.
  engine::Engine& engine = w.engine;
  physics::Rigidbody* rigidbody = nullptr;
  engine::AudioSource* sound = nullptr;
  HelicopterController* flight = nullptr;
  HeliRotorController* mainRotor = nullptr;
  HeliRotorController* subRotor = nullptr;
  ui::Animator* animator = nullptr;
  ControlPanel* panel = nullptr;
  joystick::TouchJoystick* steering = nullptr;
  joystick::TouchJoystick* lift = nullptr;
};

using Codes = std::vector<PressedKeyCode>;
using Handler = void (ControlPanel::*)();

struct RaiseCase {
  const char* name;
  // Button handlers, called in this order. Two rows press the lower-ranked button first, which
  // shows that the panel's own ranking picks the code and not the order of pressing.
  std::vector<Handler> pressed;
  Codes codes;
};

class KeyCodes : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(KeyCodes, AreRaisedEveryStepWithAtMostTheFirstFlagSet) {
  FlightRig rig;
  std::vector<Codes> raised;
  // Added after the constructor's frame, so that step is not counted: three frames of 0.02 s give
  // three lists, empty ones included.
  rig.panel->KeyPressed.AddListener([&](const Codes& codes) { raised.push_back(codes); });
  for (Handler press : GetParam().pressed) (rig.panel->*press)();
  rig.w.Frames(3, kStep);
  ASSERT_EQ(raised.size(), 3u) << "once a physics step";
  for (const Codes& codes : raised) EXPECT_EQ(codes, GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(
    Flight, KeyCodes,
    ::testing::Values(RaiseCase{"NothingPressedRaisesAnEmptyList", {}, {}},
                      RaiseCase{"SpeedUpComesBeforeForward",
                                {&ControlPanel::ForwardButtonPressed, &ControlPanel::SpeedUpPressed},
                                {PressedKeyCode::SpeedUpPressed}},
                      RaiseCase{"BackComesBeforeTurning",
                                {&ControlPanel::TrunedRightButtonPressed, &ControlPanel::BackButtonPressed},
                                {PressedKeyCode::BackPressed}},
                      RaiseCase{"TurnRightAlone",
                                {&ControlPanel::TrunedRightButtonPressed},
                                {PressedKeyCode::TurnRightPressed}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no direction held, each axis moves towards zero by 0.02 a step, half of what input moves
// it. Two steps take 0.5 to 0.46 and -0.3 to -0.26. The force is written to its field directly,
// because SetEngineForce would also change the rotors and the sound.
TEST(Flight, AnEmptyListOnlyCentresTheSteeringState) {
  FlightRig rig;
  rig.flight->hMove = {0.5f, -0.3f};
  rig.flight->_engineForce = 10;
  rig.w.Frames(2, kStep);
  EXPECT_NEAR(rig.flight->hMove.x, 0.46f, 1e-5f);
  EXPECT_NEAR(rig.flight->hMove.y, -0.26f, 1e-5f);
  EXPECT_FLOAT_EQ(rig.flight->EngineForce(), 10);
}

// One pass of the handler over the panel's flags as they stand.
struct PassCase {
  const char* name;
  std::vector<bool ControlPanel::*> flags;
  bool onGround;
  float force;
  glm::vec2 move;
  float forceAfter;
  glm::vec2 moveAfter;
};

class OnePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(OnePass, MovesTheEngineForceAndTheSteeringState) {
  const PassCase& c = GetParam();
  FlightRig rig;
  rig.HoldStill();
  for (bool ControlPanel::*flag : c.flags) rig.panel->*flag = true;
  rig.flight->IsOnGround = c.onGround;
  rig.flight->_engineForce = c.force;
  rig.flight->hMove = c.move;
  // PressedCodes holds at most one code, yet the row with speed-up and forward expects both to
  // act, so the handler has to go by the panel's flags and not by the list alone. No frame runs
  // afterwards, which keeps this to exactly one pass.
  rig.flight->OnKeyPressed(rig.panel->PressedCodes());
  EXPECT_FLOAT_EQ(rig.flight->EngineForce(), c.forceAfter);
  EXPECT_NEAR(rig.flight->hMove.x, c.moveAfter.x, 1e-5f);
  EXPECT_NEAR(rig.flight->hMove.y, c.moveAfter.y, 1e-5f);
}

using P = ControlPanel;
INSTANTIATE_TEST_SUITE_P(
    Flight, OnePass,
    ::testing::Values(
        PassCase{
            "SpeedUpAndForwardBothAct", {&P::IsSpeedup, &P::IsForward}, false, 10, {0, 0}, 10.5f, {0, 0.04f}},
        PassCase{"OnTheGroundDirectionIsRefusedWhileSpeedApplies",
                 {&P::IsSpeedup, &P::IsForward, &P::IsLeft},
                 true,
                 10,
                 {0, 0},
                 10.5f,
                 {0, 0}},
        PassCase{"OnTheGroundTheForceFallsToZero", {&P::IsSpeedDown}, true, 0.5f, {0, 0}, 0, {0, 0}},
        PassCase{"InTheAirTheForceStopsAtAHalf", {&P::IsSpeedDown}, false, 0.5f, {0, 0}, 0.5f, {0, 0}},
        PassCase{"From49AndAHalfOneStepReachesFifty", {&P::IsSpeedup}, false, 49.5f, {0, 0}, 50, {0, 0}},
        PassCase{"AtFiftySpeedUpStops", {&P::IsSpeedup}, false, 50, {0, 0}, 50, {0, 0}},
        PassCase{"OffTheStepsSpeedUpStillStopsAtFifty", {&P::IsSpeedup}, false, 49.8f, {0, 0}, 50, {0, 0}},
        PassCase{"BothSpeedsCancel", {&P::IsSpeedup, &P::IsSpeedDown}, false, 20, {0, 0}, 20, {0, 0}},
        PassCase{"BackDrivesTheStateBelowZero", {&P::IsBack}, false, 10, {0.3f, 0}, 10, {0.28f, -0.04f}},
        PassCase{"LeftSteersNegative", {&P::IsLeft}, false, 10, {0, 0.5f}, 10, {-0.04f, 0.48f}},
        PassCase{
            "TheStateStaysWithinOne", {&P::IsForward, &P::IsRight}, false, 10, {0.99f, 0.99f}, 10, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForceCase {
  const char* name;
  float force;
  bool onGround;
  float mainRotor;
  float subRotor;
  float pitch;
  bool soundRunning;
};

class EngineForce : public ::testing::TestWithParam<ForceCase> {};

TEST_P(EngineForce, SpinsTheRotorsAndPitchesTheSound) {
  const ForceCase& c = GetParam();
  FlightRig rig;
  // Set before the force, because SetEngineForce runs the rotors and the sound differently in the
  // air and on the ground.
  rig.flight->IsOnGround = c.onGround;
  rig.flight->SetEngineForce(c.force);
  EXPECT_FLOAT_EQ(rig.flight->EngineForce(), c.force) << "the force itself is stored";
  EXPECT_FLOAT_EQ(rig.mainRotor->RotarSpeed(), c.mainRotor);
  EXPECT_FLOAT_EQ(rig.subRotor->RotarSpeed(), c.subRotor);
  EXPECT_FLOAT_EQ(rig.sound->pitch, c.pitch);
  EXPECT_EQ(rig.flight->isStart, c.soundRunning);
  EXPECT_EQ(rig.sound->isPlaying(), c.soundRunning);
}

// Below the limits the main rotor turns at 80 times the running force, the sub rotor at 40 times,
// and the pitch is the force / 40: 12 gives 960, 480 and 0.3. At 60 the main rotor stops at 3000
// instead of 4800 and the pitch at 1.2 instead of 1.5. In the air 0 and 5 run as 15 but 12 runs as
// 12, so 15 replaces small forces and is not a minimum.
INSTANTIATE_TEST_SUITE_P(
    Flight, EngineForce,
    ::testing::Values(ForceCase{"FiveInTheAirRunsAsFifteen", 5, false, 1200, 600, 0.375f, true},
                      ForceCase{"NothingInTheAirRunsAsFifteen", 0, false, 1200, 600, 0.375f, true},
                      ForceCase{"FiveOnTheGround", 5, true, 400, 200, 0.125f, true},
                      ForceCase{"TwelveAsItIs", 12, false, 960, 480, 0.3f, true},
                      ForceCase{"SixtyClampsRotorAndPitch", 60, false, 3000, 2400, 1.2f, true},
                      ForceCase{"NothingOnTheGroundStopsTheSound", 0, true, 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The vertical speed one physics step of lift gives a body at rest.
struct LiftCase {
  const char* name;
  float height;
  float effectiveHeight;
  float force;
  bool up;
  bool down;
  float climb;  // m/s after the step
};

class Lift : public ::testing::TestWithParam<LiftCase> {};

// The body starts from rest and gets one step, so the speed read back is force / mass x 0.02 s.
// The panel is held still first, or its own pass with speed-up set would change the engine force
// under test.
TEST_P(Lift, FadesWithHeightAndFollowsTheEngineForce) {
  const LiftCase& c = GetParam();
  FlightRig rig;
  rig.HoldStill();
  rig.rigidbody->transform().SetPosition({0, c.height, 0});
  rig.flight->EffectiveHeight = c.effectiveHeight;
  rig.flight->SetEngineForce(c.force);
  rig.panel->IsSpeedup = c.up;
  rig.panel->IsSpeedDown = c.down;
  rig.w.Frames(1, kStep);
  EXPECT_NEAR(rig.Velocity().y, c.climb, 1e-4f);
}

// The expected climb is engine force x (1 - height / effective height) x 0.02: 20 x 0.5 x 0.02 =
// 0.2. With both held, 20 x 0.5 x 80 kg = 800 N goes up and the whole 1600 N comes down, which
// leaves -800 N, or -0.2 m/s. The row with no effective height also catches 0 / 0, since a NaN
// speed fails EXPECT_NEAR.
INSTANTIATE_TEST_SUITE_P(
    Flight, Lift,
    ::testing::Values(LiftCase{"FiveLiftsAsFiveNotFifteen", 0, 100, 5, true, false, 0.1f},
                      LiftCase{"HalfwayUpHalfTheLift", 50, 100, 20, true, false, 0.2f},
                      LiftCase{"AboveTheEffectiveHeightNone", 150, 100, 20, true, false, 0},
                      LiftCase{"NoEffectiveHeightNoLiftAndNoFault", 0, 0, 20, true, false, 0},
                      LiftCase{"SpeedDownPushesDown", 50, 100, 20, false, true, -0.2f},
                      // The downward share is the upward force just applied (more than 1: the whole force).
                      LiftCase{"BothHeldPushDownByTheRest", 50, 100, 20, true, true, -0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Flight, WithoutSpeedInputTheBodyHovers) {
  FlightRig rig;
  rig.HoldStill();
  rig.flight->floatStrength = 4000;
  rig.w.Frames(1, kStep);
  // The hover force is step x floatStrength, 0.02 x 4000 = 80 N, which gives 80 kg a speed of 0.02
  // m/s in one step. It shows as a climb because the rig has no gravity to balance it.
  EXPECT_NEAR(rig.Velocity().y, kStep * 4000 / kMass * kStep, 1e-4f);
  rig.panel->IsForward = true;  // forward adds twice the hover
  rig.w.Frames(1, kStep);
  // The speed of the first step is kept, so the total is one share from before plus three from
  // this step: 4 x 0.02 = 0.08 m/s.
  EXPECT_NEAR(rig.Velocity().y, 4 * kStep * 4000 / kMass * kStep, 1e-4f);
}

struct ThrustCase {
  const char* name;
  float drive;
  float forwardSpeed;
};

class Thrust : public ::testing::TestWithParam<ThrustCase> {};

TEST_P(Thrust, DrivesForwardButNeverBackward) {
  FlightRig rig;
  rig.HoldStill();
  // Set with the panel held still, because an empty list would centre the drive by 0.02 a step
  // while the thrust is measured. Full drive accelerates the body by 10 m/s², so one step gives
  // 0.2 m/s.
  rig.flight->hMove.y = GetParam().drive;
  rig.w.Frames(1, kStep);
  EXPECT_NEAR(rig.Velocity().z, GetParam().forwardSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Flight, Thrust,
                         ::testing::Values(ThrustCase{"FullDrive", 1, 10 * kStep},
                                           ThrustCase{"HalfDrive", 0.5f, 5 * kStep},
                                           ThrustCase{"BackwardGivesNoThrust", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The yaw rate one pass of the turn-right button gives, with the drive at `drive`.
float TurnRightYawRate(float drive, bool onGround) {
  // A new rig for each call, so no spin carries over between the rates being compared.
  FlightRig rig;
  rig.HoldStill();
  rig.panel->IsTurnRight = true;
  rig.flight->IsOnGround = onGround;
  rig.flight->hMove.y = drive;
  // The handler applies the torque and the physics step below turns it into spin. With the panel
  // held still, that step brings no second pass.
  rig.flight->OnKeyPressed(rig.panel->PressedCodes());
  rig.w.Frames(1, kStep);
  return rig.YawRate();
}

TEST(Flight, DriveEitherWayLowersTheTurnButtonsTorqueAndTheGroundRefusesIt) {
  const float still = TurnRightYawRate(0, false);
  ASSERT_GT(still, 0) << "turn right yaws right";
  // The ratio fits a torque that scales with 1.3 - |drive|: 0.8 at half drive either way against
  // 1.3 at rest, so about 62 % of the spin. Comparing with the rate at rest keeps the body's
  // inertia out of the expected value.
  EXPECT_NEAR(TurnRightYawRate(0.5f, false), still * 0.8f / 1.3f, std::fabs(still) * 1e-3f);
  EXPECT_NEAR(TurnRightYawRate(-0.5f, false), still * 0.8f / 1.3f, std::fabs(still) * 1e-3f);
  EXPECT_FLOAT_EQ(TurnRightYawRate(0, true), 0);
}

struct StickCase {
  const char* name;
  glm::vec2 deflection;
  bool forward, back, left, right;
};

class SteeringStick : public ::testing::TestWithParam<StickCase> {};

TEST_P(SteeringStick, SetsTheDirectionsPastItsThresholdsAndLightsTheLiftStick) {
  const StickCase& c = GetParam();
  FlightRig rig;
  rig.steering->Deflect(c.deflection);
  rig.w.Frames(1, kStep);
  EXPECT_EQ(rig.panel->IsForward, c.forward);
  EXPECT_EQ(rig.panel->IsBack, c.back);
  EXPECT_EQ(rig.panel->IsLeft, c.left);
  EXPECT_EQ(rig.panel->IsRight, c.right);
  // The lift stick shows as held whenever one of the four directions is on, though only the
  // steering stick was moved.
  EXPECT_EQ(rig.lift->held, c.forward || c.back || c.left || c.right);
}

// The thresholds differ by direction: 0.7 is enough forward but not back, and 0.5 is enough
// sideways but not forward.
INSTANTIATE_TEST_SUITE_P(
    Flight, SteeringStick,
    ::testing::Values(StickCase{"Centre", {0, 0}, false, false, false, false},
                      StickCase{"ForwardPastSixTenths", {0, 0.7f}, true, false, false, false},
                      StickCase{"ForwardShortOfIt", {0, 0.5f}, false, false, false, false},
                      StickCase{"BackNeedsEightTenths", {0, -0.7f}, false, false, false, false},
                      StickCase{"BackPastIt", {0, -0.9f}, false, true, false, false},
                      StickCase{"Right", {0.5f, 0}, false, false, false, true},
                      StickCase{"Left", {-0.5f, 0}, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Flight, HoldingTheStickRightRestartsOneLeanThatEndsThreeSecondsAfterLettingGo) {
  FlightRig rig;
  rig.steering->Deflect({1, 0});
  // Holding the stick restarts the lean again and again, and a count of one in each frame shows
  // that the old routine is ended first. Routines left to pile up would let the earliest one reset
  // the pose too soon.
  for (int frame = 0; frame < 60; ++frame) {
    rig.w.Frames(1);
    ASSERT_EQ(rig.engine.routines().CountFor(rig.panel), 1u) << "frame " << frame;
  }
  EXPECT_TRUE(rig.animator->GetBool("isRight"));
  EXPECT_FALSE(rig.animator->GetBool("isIdle"));
  rig.steering->Centre();
  // Timed from letting go: 2.9 s is still inside the three seconds, and 0.2 s more, 3.1 s in all,
  // is past them. Time spent holding the stick does not count.
  rig.w.Wait(2.9);
  EXPECT_TRUE(rig.animator->GetBool("isRight")) << "the last frame held started a fresh 3 s";
  rig.w.Wait(0.2);
  EXPECT_FALSE(rig.animator->GetBool("isRight"));
  EXPECT_TRUE(rig.animator->GetBool("isIdle"));
  EXPECT_EQ(rig.engine.routines().CountFor(rig.panel), 0u);
}

struct KeyCase {
  const char* name;
  engine::Key key;
  bool ControlPanel::*flag;
};

class SteeringKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SteeringKey, HoldsItsInputWhileDown) {
  const KeyCase& c = GetParam();
  FlightRig rig;
  rig.engine.input().QueueKeyDown(c.key);
  // Five frames with no further key event. The panel goes on polling its centred stick meanwhile,
  // so a direction key's flag must outlast a stick that asks for nothing.
  rig.w.Frames(5);
  EXPECT_TRUE(rig.panel->*c.flag) << "still set frames after the press";
  rig.engine.input().QueueKeyUp(c.key);
  rig.w.Frames(1);
  EXPECT_FALSE(rig.panel->*c.flag);
}

INSTANTIATE_TEST_SUITE_P(Flight, SteeringKey,
                         ::testing::Values(KeyCase{"Space", engine::Key::Space, &P::IsSpeedup},
                                           KeyCase{"C", engine::Key::C, &P::IsSpeedDown},
                                           KeyCase{"W", engine::Key::W, &P::IsForward},
                                           KeyCase{"S", engine::Key::S, &P::IsBack},
                                           KeyCase{"A", engine::Key::A, &P::IsLeft},
                                           KeyCase{"D", engine::Key::D, &P::IsRight},
                                           KeyCase{"Q", engine::Key::Q, &P::IsTurnLeft},
                                           KeyCase{"E", engine::Key::E, &P::IsTurnRight}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Flight, RestartLoadsMainOnlyWhenTheGameHasIt) {
  for (bool registered : {false, true}) {
    // A new world each round, so a pending load or a log line from one round cannot affect the
    // other.
    testing_support::TestWorld w;
    if (registered) w.engine.scenes().Register(7, "Main", [](engine::Engine&) {});
    auto& info = w.engine.CreateObject("Info").AddComponent<UIGameController>();
    info.RestartGame();
    EXPECT_EQ(w.engine.sceneLoadPending(), registered);
    EXPECT_EQ(w.log.Contains("UIGameController: no scene named \"Main\" to restart; nothing loaded"),
              !registered);
  }
}

// The landing as the mission builds it: over a ground at height 0, switched off until shown.
class BuiltLanding {
 public:
  // Builds the landing while it is off. The controls are looked up under the canvas and not under
  // the landing, so the hierarchy alone does not show or hide them with it; the landing has to
  // switch them itself.
  explicit BuiltLanding(const scenes::DropSettings& drop) {
    MissionBuild b = level_testing::BuildStand(engine, levels_);
    engine.CreateObject("Ground").AddComponent<physics::PlaneCollider>();
    landing = &engine.CreateObject("LandSceneObj");
    landing->SetActive(false);
    scenes::BuildLandingFlight(b, *landing, drop);
    body = landing->Find("Paratrooper");
    controls = b.canvas.Find("LandingControls");
  }

  ui::Button& Button(const char* name) const { return *controls->Find(name)->GetComponent<ui::Button>(); }
  glm::vec3 Position() const { return body->transform().position(); }
  // Seconds until the body's feet are on the ground, or `limit`.
  double SecondsToGround(double limit) {
    const double start = engine.time().time;
    while (Position().y > 1.0f && engine.time().time - start < limit) w.Frames(1);
    return engine.time().time - start;
  }

  testing_support::TestWorld w;
  engine::Engine& engine = w.engine;
  engine::GameObject* landing = nullptr;
  engine::GameObject* body = nullptr;
  engine::GameObject* controls = nullptr;

 private:
  std::vector<scenes::MissionLevelTable> levels_;
};

// The zone lies 60 units along +x from the jump point, straight ahead on this heading.
const scenes::DropSettings kDrop{.from = {0, 60, -40}, .heading = 90, .zone = {60, 0, -40}};

struct DescentCase {
  const char* name;
  const char* held;  // nothing when empty
  double fastest, slowest;
};

class LandingDescent : public ::testing::TestWithParam<DescentCase> {};

TEST_P(LandingDescent, ReachesTheGroundFromTheJumpInItsTime) {
  const DescentCase& c = GetParam();
  BuiltLanding landing(kDrop);
  landing.landing->SetActive(true);
  ASSERT_TRUE(landing.body->CompareTag("Heli"));
  if (*c.held) {
    // The button is not released, so its input stays on for the whole descent.
    ASSERT_TRUE(landing.Button(c.held).Press());
  }
  const double seconds = landing.SecondsToGround(60);
  EXPECT_GE(seconds, c.fastest);
  EXPECT_LE(seconds, c.slowest);
}

// The ranges do not overlap (28 < 30), so holding SpeedDown has to make a real difference. Losing
// about 59 units of height in 30 to 45 s is a mean sink rate of roughly 1.3 to 2 units a second.
INSTANTIATE_TEST_SUITE_P(Flight, LandingDescent,
                         ::testing::Values(DescentCase{"NoInputSinksSlowly", "", 30, 45},
                                           DescentCase{"SpeedDownSinksFaster", "SpeedDown", 15, 28}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Flight, TheBuiltLandingFliesForwardWhileForwardIsHeldAndShowsItsControlsAndCamera) {
  BuiltLanding landing(kDrop);
  ASSERT_FALSE(landing.controls->activeSelf());
  landing.landing->SetActive(true);
  landing.w.Frames(1);
  EXPECT_TRUE(landing.controls->activeInHierarchy());
  render::Camera* view = render::Camera::Active(landing.engine);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->depth, 5);
  const glm::vec3 start = landing.Position();
  ASSERT_TRUE(landing.Button("Forward").Press());
  landing.w.Wait(10);
  const glm::vec3 moved = landing.Position() - start;
  // Heading 90 faces +x.
  EXPECT_GT(moved.x, 20.0f);
  EXPECT_LT(std::fabs(moved.z), 1.0f);
  EXPECT_GT(landing.Position().y, 45.0f) << "forward holds the body up as it goes";
  landing.Button("Forward").Release();
  landing.landing->SetActive(false);
  // Checked without running a frame: the controls have to go off together with the landing, not on
  // a later update.
  EXPECT_FALSE(landing.controls->activeSelf());
}

}  // namespace
