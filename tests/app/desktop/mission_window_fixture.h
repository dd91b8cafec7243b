#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/desktop/png_file.h"
#include "app/game_runtime.h"
#include "mission/gameplay_script_handler.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/shooter/first_person_player.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"
#include "window_fixture.h"

namespace desktop_testing {

// A level of the normal campaign in the window, on a fresh profile, waiting at its briefing (or, for a
// level that opens with the drop, at its cutscene).
struct MissionWindowFixture : WindowFixture {
  void StartMission(int level, MissionState waitFor = MissionState::Briefing, bool halloween = false) {
    options.profile = ":memory:";
    options.quiet = true;
    runtime = StartGame(*window, options);
    Step();
    engine::Engine& game = runtime->engine();
    game.profile().SetInt(
        halloween ? MyGameConstants::currentLevelPrefHalloween : MyGameConstants::currentLevelPref, level);
    game.profile().SetInt(MyGameConstants::EnergyBars, 6);
    ASSERT_TRUE(game.LoadScene(halloween ? "GamePlay Halloween" : "GamePlay"));
    // Two seconds of loading screen, then the briefing.
    using G = Gameplay_Script_Handler;
    ASSERT_TRUE(StepUntil([waitFor] { return G::gsh && G::gsh->state() == waitFor; }, 60, 0.1))
        << "scene " << game.activeSceneName();
    Step();
  }
  void TearDown() override {
    runtime.reset();
    WindowFixture::TearDown();
  }

  engine::Engine& game() { return runtime->engine(); }

  app::AppOptions options;
  std::unique_ptr<app::GameRuntime> runtime;
};

// Saves the frame as `name` in the folder STEELDROP_MISSION_SHOTS names, when it names one.
inline void KeepIfAsked(const Screenshot& shot, const std::string& name) {
  const char* folder = std::getenv("STEELDROP_MISSION_SHOTS");
  if (!folder || !*folder) return;
  std::string error;
  EXPECT_TRUE(app::desktop::WritePng(std::string(folder) + "/" + name, shot, error)) << error;
}

// Where a world point lands in the frame, in window pixels (the world fills the window).
inline std::optional<glm::ivec2> OnScreen(const engine::Engine& game, const Screenshot& shot,
                                          glm::vec3 world) {
  const render::Camera* camera = render::Camera::Active(game);
  if (!camera) return std::nullopt;
  const float aspect = static_cast<float>(shot.width) / static_cast<float>(shot.height);
  const auto p = render::CameraView::Of(*camera, aspect).Project(world);
  if (!p) return std::nullopt;
  return glm::ivec2((p->x + 1) * 0.5f * static_cast<float>(shot.width),
                    (1 - p->y) * 0.5f * static_cast<float>(shot.height));
}

}  // namespace desktop_testing
