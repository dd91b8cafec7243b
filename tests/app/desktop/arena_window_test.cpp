#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#include "app/game_runtime.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/shooter/enemy_health.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/player_input.h"
#include "window_fixture.h"

namespace desktop_testing {
namespace {

// The game started in the shooter test arena, seen through the player's eyes.
struct ArenaWindow : WindowFixture {
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    options.profile = ":memory:";
    options.quiet = true;
    options.arena = true;
    runtime = StartGame(*window, options);
    Step();
    Step();
  }
  void TearDown() override {
    runtime.reset();
    WindowFixture::TearDown();
  }
  // As a player's window: the game holds still while the window is in the background.
  app::desktop::DesktopConfig Config() const override {
    app::desktop::DesktopConfig config = WindowFixture::Config();
    config.holdInBackground = true;
    return config;
  }

  app::AppOptions options;
  std::unique_ptr<app::GameRuntime> runtime;
};

int Luma(std::array<std::uint8_t, 4> p) {
  return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
}

TEST_F(ArenaWindow, ThePlayersViewShowsSkyGroundAnEnemyWhereItStandsAndTheCrosshairInTheMiddle) {
  engine::Engine& game = runtime->engine();
  auto* player = game.FindObjectOfType<shooter::FirstPersonPlayer>();
  ASSERT_NE(player, nullptr);
  // Step out from behind the cover wall and face the soldier standing guard past its end.
  player->Teleport({6.6f, 0, -12});
  engine::GameObject* target = nullptr;
  for (auto* enemy : game.FindObjectsOfType<shooter::EnemyHealth>())
    if (enemy->gameObject().name() == "Enemy[1]") target = &enemy->gameObject();
  ASSERT_NE(target, nullptr);
  const glm::vec3 to = target->transform().position() - glm::vec3(6.6f, 0, -12);
  player->SetLook(glm::degrees(std::atan2(to.x, to.z)) + 6, 0);  // the crosshair a little to the right of it
  const Screenshot shot = Shot();
  const int w = shot.width, h = shot.height;

  // Sky above the horizon, ground below it.
  const auto sky = shot.At(w / 2, h / 10);
  EXPECT_GT(sky[2], sky[0]) << "blue sky";
  const auto ground = shot.At(w / 4, h * 9 / 10);
  EXPECT_GT(ground[1], ground[2]) << "green ground";

  // The enemy where the camera says it stands: its dark body at the projected point of its chest.
  const auto* camera = render::Camera::Active(game);
  ASSERT_NE(camera, nullptr);
  const auto projected = render::CameraView::Of(*camera, static_cast<float>(w) / static_cast<float>(h))
                             .Project(target->transform().position() + glm::vec3(0, 1.0f, 0));
  ASSERT_TRUE(projected);
  const int ex = static_cast<int>((projected->x + 1) * 0.5f * static_cast<float>(w));
  const int ey = static_cast<int>((1 - projected->y) * 0.5f * static_cast<float>(h));
  ASSERT_TRUE(ex > 0 && ex < w && ey > 0 && ey < h) << ex << "," << ey;
  const auto uniform = shot.At(ex, ey);
  EXPECT_LT(Luma(uniform), 60) << "the enemy's dark uniform at " << ex << "," << ey;
  EXPECT_LT(std::abs(uniform[0] - uniform[1]), 25) << "not the red bricks behind it";
  EXPECT_LT(ex, w / 2) << "six degrees to the left of the crosshair";

  // The crosshair: bright pixels just beside the exact centre.
  int bright = 0;
  for (int dx = 4; dx <= 30; ++dx) bright += Luma(shot.At(w / 2 + dx, h / 2)) > 200;
  EXPECT_GE(bright, 5) << "the crosshair's right arm";
}

TEST_F(ArenaWindow, MouseMotionTurnsTheViewWhileThePlayersInputHasThePointer) {
  engine::Engine& game = runtime->engine();
  auto* player = game.FindObjectOfType<shooter::FirstPersonPlayer>();
  ASSERT_NE(player, nullptr);
  Step();
  ASSERT_TRUE(window->pointerCaptured()) << "a live player wants the mouse";
  const float yaw = player->yaw(), pitch = player->pitch();
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window->window().id();
  e.motion.xrel = 100;  // right
  e.motion.yrel = -50;  // away from the player: look up
  Push(e);
  Step();
  const float sensitivity = shooter::ControlSettings{}.mouseSensitivity;
  EXPECT_NEAR(player->yaw() - yaw, 100 * sensitivity, 1e-3);
  EXPECT_NEAR(player->pitch() - pitch, 50 * sensitivity, 1e-3);

  player->GetComponent<shooter::PlayerInput>()->SetEnabled(false);  // what a pause does
  Step();
  EXPECT_FALSE(window->pointerCaptured());
}

TEST_F(ArenaWindow, NothingMovesWhileTheWindowIsMinimisedOrBehindAnother) {
  const engine::Time& time = runtime->engine().time();
  Step();
  const double running = time.time;
  for (const SDL_WindowEventID away : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST}) {
    WindowEvent(away);
    const double held = time.time;
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(time.time, held) << "no game time passes unseen";
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Step();
    EXPECT_GT(time.time, held) << "and the game goes on once the window is back";
  }
  EXPECT_GT(time.time, running);
}

}  // namespace
}  // namespace desktop_testing
