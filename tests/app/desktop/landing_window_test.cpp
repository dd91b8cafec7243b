// The drop in the window: the story, the helicopter scene, then the landing seen from the camera that
// follows the paratrooper, steered with the mouse on its controls and with the keys.
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/png_file.h"
#include "level/control_panel.h"
#include "level/follow_target_camera.h"
#include "level/level_model.h"
#include "mission_window_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace desktop_testing {
namespace {

using G = Gameplay_Script_Handler;

// The normal campaign's level 5 opens with the drop.
constexpr int kDropLevel = 5;

struct LandingWindow : MissionWindowFixture {
  void SetUp() override {
    MissionWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartMission(kDropLevel, MissionState::Cutscene);
  }

  engine::GameObject* FlownBody() {
    for (physics::Rigidbody* body : game().FindObjectsOfType<physics::Rigidbody>())
      if (body->gameObject().CompareTag("Heli")) return &body->gameObject();
    return nullptr;
  }
  ControlPanel* Panel() { return game().FindObjectOfType<ControlPanel>(); }
};

TEST_F(LandingWindow, TheLandingIsSeenFromTheFollowCameraAndTheMouseAndKeysHoldItsControls) {
  // The story types itself out; its OK comes when it is done.
  ASSERT_TRUE(StepUntil([&] { return Find("OKObjective") != nullptr; }, 600)) << "the story's OK never came";
  KeepIfAsked(Shot(), "drop_story.png");
  ClickOn("OKObjective");
  for (int i = 0; i < 50; ++i) Step(0.1);
  KeepIfAsked(Shot(), "drop_helicopter.png");
  // Six and a half seconds of the helicopter scene, then the landing and its controls.
  ASSERT_TRUE(StepUntil([&] { return Find("SpeedDown") != nullptr; }, 200, 0.05)) << "no landing controls";
  for (int i = 0; i < 30; ++i) Step();
  engine::GameObject* body = FlownBody();
  ASSERT_NE(body, nullptr);
  const render::Camera* camera = render::Camera::Active(game());
  ASSERT_NE(camera, nullptr);
  // The lens sits on the rig the follow camera moves.
  const engine::GameObject* rig = camera->gameObject().parent();
  EXPECT_TRUE(rig && rig->GetComponent<FollowTargetCamera>())
      << "the landing is seen from " << camera->gameObject().name();

  const Screenshot shot = Shot();
  KeepIfAsked(shot, "landing.png");
  // The paratrooper is in the frame: drawn again without its shapes, the frame changes where it is.
  const auto at = OnScreen(game(), shot, body->transform().position());
  ASSERT_TRUE(at);
  EXPECT_GT(at->x, shot.width / 5);
  EXPECT_LT(at->x, shot.width * 4 / 5);
  EXPECT_GT(at->y, 0);
  EXPECT_LT(at->y, shot.height);
  std::vector<render::MeshRenderer*> looks = body->GetComponentsInChildren<render::MeshRenderer>();
  for (auto* look : looks) look->SetEnabled(false);
  const Screenshot without = window->Redraw();
  for (auto* look : looks) look->SetEnabled(true);
  Step();
  const glm::vec2 corner = window->mapping().ToCanvas(glm::vec2(*at) - 6.0f);
  const float side = 12 / window->mapping().scale;
  EXPECT_GT(ShareChanged(shot, without, *window, ui::Rect{corner.x, corner.y, side, side}), 0.3)
      << "the paratrooper at " << at->x << "," << at->y;

  // The mouse holds a control down for as long as its button is down.
  ControlPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  const glm::vec2 speed_up = CentreOf("SpeedUp");
  MoveTo(speed_up);
  Button(speed_up, true);
  Step();
  Step();
  EXPECT_TRUE(panel->IsSpeedup);
  Button(speed_up, false);
  Step();
  Step();
  EXPECT_FALSE(panel->IsSpeedup);
  // And so does its key.
  Key(SDLK_c, true);
  Step();
  Step();
  EXPECT_TRUE(panel->IsSpeedDown);
  Key(SDLK_c, false);
  Step();
  Step();
  EXPECT_FALSE(panel->IsSpeedDown);

  // Skip ends the landing, and the briefing follows.
  ClickOn("skipLanding");
  ASSERT_TRUE(StepUntil([] { return G::gsh->state() == MissionState::Briefing; }, 120));
  EXPECT_EQ(Find("skipLanding"), nullptr);
  EXPECT_EQ(FlownBody(), nullptr) << "the landing is put away";
}

// The last Halloween level ends with the crypt's guardian rising out of the courtyard, seen from its own
// camera.
struct SkeletonSceneWindow : MissionWindowFixture {
  void SetUp() override {
    MissionWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartMission(10, MissionState::Briefing, /*halloween=*/true);
  }
};

TEST_F(SkeletonSceneWindow, TheBoneRaisesTheGiantSkeletonSeenFromItsCamera) {
  ClickOn("Ok_dailoug_pressed");
  Step();
  auto* level = dynamic_cast<LevelModel*>(G::gsh->currentLevel());
  ASSERT_TRUE(level && level->CutsceneSkeleton);
  level->CutsceneSkeleton->SetActive(true);
  for (int i = 0; i < 40; ++i) Step(0.05);
  const render::Camera* camera = render::Camera::Active(game());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject().name(), "SkeletonCamera");
  const Screenshot shot = Shot();
  KeepIfAsked(shot, "skeleton_scene.png");
  engine::GameObject* skull = level->CutsceneSkeleton->Find("GiantSkeleton/Skull");
  ASSERT_NE(skull, nullptr);
  const auto at = OnScreen(game(), shot, skull->transform().position());
  ASSERT_TRUE(at) << "the skull is behind the camera";
  EXPECT_GT(at->x, shot.width / 4);
  EXPECT_LT(at->x, shot.width * 3 / 4);
  EXPECT_GT(at->y, 0) << "the skull has risen into the frame";
  EXPECT_LT(at->y, shot.height / 2);
}

}  // namespace
}  // namespace desktop_testing
