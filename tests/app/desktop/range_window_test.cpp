// The practice range of the first level in the window: the three targets stand in view and the practice
// task is on the screen.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/png_file.h"
#include "app/game_runtime.h"
#include "level/hitable_object_handler.h"
#include "mission/gameplay_script_handler.h"
#include "mission_window_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/first_person_player.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"
#include "window_fixture.h"

namespace desktop_testing {
namespace {

using G = Gameplay_Script_Handler;

struct RangeWindow : MissionWindowFixture {
  void SetUp() override {
    MissionWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartMission(1);
    ClickOn("Ok_dailoug_pressed");
    ASSERT_TRUE(StepUntil([&] { return Find("fire") != nullptr; }, 60)) << "no play";
  }
  shooter::FirstPersonPlayer& Player() { return *G::gsh->currentLevel()->levelPlayer(); }
};

TEST_F(RangeWindow, ShowsTheThreeTargetsAndThePracticeTask) {
  // Walk into the practice pistol, then step back and face the targets.
  engine::GameObject* pistol = G::gsh->currentLevel()->levelPlayer()->engine().Find("PracticeWeapon[0]");
  ASSERT_NE(pistol, nullptr);
  Player().Teleport(pistol->transform().position());
  ASSERT_TRUE(StepUntil([&] { return Find("tutorialTaskText") != nullptr; }, 30)) << "the task never showed";
  Player().Teleport({0, 0, -54});  // the start: all three boards clear of the controls on the right
  Player().SetLook(0, 0);
  Step();

  const Screenshot shot = Shot();
  if (const char* folder = std::getenv("STEELDROP_MISSION_SHOTS"); folder && *folder) {
    std::string error;
    EXPECT_TRUE(app::desktop::WritePng(std::string(folder) + "/range.png", shot, error)) << error;
  }

  // Each target's board, where the camera puts its middle: drawn there (the frame changes without it).
  std::vector<HitableObjectHandler*> targets = game().FindObjectsOfType<HitableObjectHandler>();
  ASSERT_EQ(targets.size(), 3u);
  for (HitableObjectHandler* target : targets)
    target->board->GetComponent<render::MeshRenderer>()->SetEnabled(false);
  const Screenshot without = window->Redraw();
  for (HitableObjectHandler* target : targets)
    target->board->GetComponent<render::MeshRenderer>()->SetEnabled(true);
  for (HitableObjectHandler* target : targets) {
    const auto middle = OnScreen(game(), shot, target->transform().position() + glm::vec3(0, 0.9f, 0));
    ASSERT_TRUE(middle) << target->gameObject().name() << " is behind the camera";
    EXPECT_GT(middle->x, 0);
    EXPECT_LT(middle->x, shot.width);
    const glm::vec2 corner = window->mapping().ToCanvas(glm::vec2(*middle) - 4.0f);
    const float side = 8 / window->mapping().scale;
    EXPECT_GT(ShareChanged(shot, without, *window, ui::Rect{corner.x, corner.y, side, side}), 0.8)
        << target->gameObject().name() << " is not drawn at its place";
  }

  // The task and the count are on the screen, inside the window.
  for (const char* name : {"tutorialTaskText", "tutorialCountText", "fillerImageTutorial"}) {
    const LaidOutWidget* widget = Find(name);
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_GT(widget->rect.w, 0) << name;
  }
  EXPECT_EQ(G::gsh->tutorialCountText->text, "Targets 0/3");
}

}  // namespace
}  // namespace desktop_testing
