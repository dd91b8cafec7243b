#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <glm/geometric.hpp>

#include "app/desktop/hud_painter.h"
#include "app/desktop/hud_view.h"
#include "app/desktop/png_file.h"
#include "app/game_runtime.h"
#include "mission/gameplay_script_handler.h"
#include "mission_window_fixture.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/enemy_health.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/heading.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/shooter/weapon_manager.h"
#include "platform/store/profile_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "profile/my_game_constants.h"
#include "support/test_world.h"
#include "window_fixture.h"

namespace desktop_testing {
namespace {

using app::desktop::MinimapBlip;
using app::desktop::MinimapView;
using G = Gameplay_Script_Handler;
using Pixel = std::array<std::uint8_t, 4>;

bool Reddish(Pixel p) {
  return p[0] > 120 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
}
bool Yellowish(Pixel p) {
  return p[0] > 150 && p[1] > 120 && p[2] < 80;
}
bool Greenish(Pixel p) {
  return p[1] > 120 && p[1] > 2 * p[0] && p[1] > 2 * p[2];
}
bool Whitish(Pixel p) {
  return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

// How many pixels of a window-pixel box (clamped to the frame) look so.
int Count(const Screenshot& shot, glm::ivec2 centre, int half, bool (*looks)(Pixel)) {
  int n = 0;
  for (int y = std::max(centre.y - half, 0); y <= std::min(centre.y + half, shot.height - 1); ++y)
    for (int x = std::max(centre.x - half, 0); x <= std::min(centre.x + half, shot.width - 1); ++x)
      n += looks(shot.At(x, y));
  return n;
}

bool IsWithin(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

// The third level of the normal campaign (a fight from the start, no range) in the window, on a fresh
// profile, waiting at its briefing.
struct MissionWindow : MissionWindowFixture {
  void SetUp() override {
    MissionWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartMission(3);
  }
  // Held as the window says, and as SDL says.
  bool Captured() const { return window->pointerCaptured() && SDL_GetRelativeMouseMode(); }
  bool Free() const { return !window->pointerCaptured() && !SDL_GetRelativeMouseMode(); }

  // The briefing's OK, clicked where it is drawn; play, once its controls are back.
  void Play() {
    ASSERT_TRUE(Find("Ok_dailoug_pressed")) << "the briefing is not on the screen";
    ClickOn("Ok_dailoug_pressed");
    Step();
    ASSERT_EQ(G::gsh->state(), MissionState::Playing);
    ASSERT_TRUE(StepUntil([&] { return Find("fire") != nullptr; }, 60)) << "the controls never came back";
  }

  shooter::FirstPersonPlayer& Player() {
    MissionLevel* level = G::gsh->currentLevel();
    shooter::FirstPersonPlayer* player = level ? level->levelPlayer() : nullptr;
    if (!player) ADD_FAILURE() << "the level has no player";
    return *player;
  }

  // The nearest living enemy the player's eye sees with nothing in between.
  engine::GameObject* EnemyInSight() {
    const auto* physics = physics::PhysicsWorld::Of(game());
    const render::Camera* eye = render::Camera::Active(game());
    if (!physics || !eye) return nullptr;
    const glm::vec3 from = eye->transform().position();
    engine::GameObject* nearest = nullptr;
    float nearest_distance = 1e9f;
    for (shooter::EnemyHealth* enemy : game().FindObjectsOfType<shooter::EnemyHealth>()) {
      if (enemy->dead()) continue;
      const glm::vec3 to = enemy->transform().position() + glm::vec3(0, 1.2f, 0) - from;
      const auto hit = physics->Raycast(from, to, glm::length(to) + 1, physics::DefaultFilter(physics::kRay),
                                        &Player().gameObject());
      if (!hit || !IsWithin(*hit->gameObject, enemy->gameObject())) continue;
      if (glm::length(to) < nearest_distance)
        nearest = &enemy->gameObject(), nearest_distance = glm::length(to);
    }
    return nearest;
  }
};

TEST_F(MissionWindow, InPlayTheWindowShowsTheWorldAnEnemyTheControlsTheCrosshairAndTheMinimap) {
  Play();
  // Walk up the clear line to the nearest enemy in sight, to 14 m, and face it with the crosshair just to
  // its right.
  engine::GameObject* enemy = EnemyInSight();
  ASSERT_NE(enemy, nullptr) << "no enemy in sight from the start";
  shooter::FirstPersonPlayer& player = Player();
  glm::vec3 away = player.position() - enemy->transform().position();
  away.y = 0;
  const float distance = glm::length(away);
  if (distance > 14) player.Teleport(enemy->transform().position() + away * (14 / distance));
  const glm::vec3 to = enemy->transform().position() - player.position();
  player.SetLook(shooter::HeadingOf(to) + 5, 0);

  const Screenshot shot = Shot();
  KeepIfAsked(shot, "mission_play.png");
  ASSERT_TRUE(Captured()) << "the mouse looks around in play";

  // The world: the middle of the frame is a picture, not a flat fill.
  std::set<Pixel> colours;
  for (int y = shot.height / 4; y < shot.height * 3 / 4; y += 2)
    for (int x = shot.width / 4; x < shot.width * 3 / 4; x += 2) colours.insert(shot.At(x, y));
  EXPECT_GT(colours.size(), 200u) << "the world in the middle of the frame";

  // The same frame drawn again without the enemy's shapes and without the combat buttons tells where each
  // was drawn.
  const auto chest = OnScreen(game(), shot, enemy->transform().position() + glm::vec3(0, 1.2f, 0));
  ASSERT_TRUE(chest);
  EXPECT_LT(chest->x, shot.width / 2) << "five degrees left of the crosshair";
  std::vector<render::MeshRenderer*> looks = enemy->GetComponentsInChildren<render::MeshRenderer>();
  if (auto* own = enemy->GetComponent<render::MeshRenderer>()) looks.push_back(own);
  ASSERT_FALSE(looks.empty());
  for (auto* look : looks) look->SetEnabled(false);
  G::gsh->gp_3->SetActive(false);
  const Screenshot without = window->Redraw();
  for (auto* look : looks) look->SetEnabled(true);
  G::gsh->gp_3->SetActive(true);
  Step();  // the layout as the game has it again
  const glm::vec2 corner = window->mapping().ToCanvas(glm::vec2(*chest) - 5.0f);
  const float side = 10 / window->mapping().scale;
  const ui::Rect around_chest{corner.x, corner.y, side, side};
  EXPECT_GT(ShareChanged(shot, without, *window, around_chest), 0.6) << "the enemy at its chest's point";
  const LaidOutWidget* fire = Find("fire");
  ASSERT_TRUE(fire);
  EXPECT_GT(ShareChanged(shot, without, *window, fire->rect), 0.5) << "the fire button";

  // The crosshair: bright pixels right of the centre.
  EXPECT_GE(Count(shot, {shot.width / 2 + 10, shot.height / 2}, 6, Whitish), 5)
      << "the crosshair's right arm";

  // The minimap: the player in the middle, the enemy just left of ahead as a red dot where the map's scale
  // puts it.
  const LaidOutWidget* map = Find("MiniMap");
  ASSERT_TRUE(map);
  ASSERT_TRUE(window->hud().minimap.shown);
  const ui::Rect r = window->mapping().ToWindow(map->rect);
  const glm::vec2 middle = r.center();
  EXPECT_GE(Count(shot, glm::ivec2(middle), 3, Whitish), 5) << "the player's arrow";
  const float radius = std::min(r.w, r.h) / 2 - 3 * window->mapping().scale;
  const glm::vec3 ahead = player.transform().forward();
  const glm::vec3 right{ahead.z, 0, -ahead.x};
  const glm::vec3 offset = enemy->transform().position() - player.position();
  const glm::vec2 dot = middle + glm::vec2(glm::dot(offset, right), -glm::dot(offset, ahead)) *
                                     (radius / MinimapView::kRangeMetres);
  EXPECT_GE(Count(shot, glm::ivec2(dot), 3, Reddish), 8) << "the enemy's dot at " << dot.x << "," << dot.y;
}

TEST_F(MissionWindow, ThePointerIsFreeInEveryDialogAndHeldInPlayAndLeavingTheWindowPausesThePlay) {
  EXPECT_TRUE(Free()) << "in the briefing";
  Play();
  EXPECT_TRUE(Captured()) << "in play";

  // The window losing the focus, or minimised, opens the pause dialog; the pointer stays free in it once
  // the window is back in front, until Resume is clicked.
  const struct {
    SDL_WindowEventID away, back;
  } leaves[] = {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
  for (const auto& leave : leaves) {
    SCOPED_TRACE(leave.away == SDL_WINDOWEVENT_FOCUS_LOST ? "focus lost" : "minimised");
    WindowEvent(leave.away);
    Step();
    EXPECT_EQ(G::gsh->state(), MissionState::Paused);
    WindowEvent(leave.back);
    Step();
    ASSERT_TRUE(Find("pause_dailoug")) << "the pause dialog";
    EXPECT_TRUE(Free()) << "in the pause dialog";
    ClickOn("resume_game_play");
    Step();
    EXPECT_EQ(G::gsh->state(), MissionState::Playing);
    EXPECT_TRUE(Captured()) << "back in play";
  }

  G::gsh->level_complete_test = true;
  ASSERT_TRUE(StepUntil([&] { return Find("level_complete") != nullptr; }, 30)) << "the complete dialog";
  EXPECT_TRUE(Free()) << "in the complete dialog";
  // Level 3 asks for a rating over the complete dialog (a modal of its own, with its scrim): out of the way,
  // so that only the complete dialog is compared.
  if (const LaidOutWidget* rate = Find("rate_us_dialoug")) rate->object->SetActive(false);
  const Screenshot shot = Shot();
  KeepIfAsked(shot, "mission_complete.png");
  const LaidOutWidget* dialog = Find("level_complete");
  ASSERT_TRUE(dialog);
  const ui::Rect place = dialog->rect;
  G::gsh->level_complete->SetActive(false);
  const Screenshot without = window->Redraw();
  G::gsh->level_complete->SetActive(true);
  EXPECT_GT(ShareChanged(shot, without, *window, place), 0.5) << "the dialog is drawn where it is";

  // Over, the mission has nothing to pause: leaving the window keeps the complete dialog as it is.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Step();
  EXPECT_EQ(G::gsh->state(), MissionState::Ended);
  EXPECT_FALSE(Find("pause_dailoug"));
}

TEST_F(MissionWindow, AltFreesThePointerForTheOnScreenControlsAndAClickThenPressesOnlyThem) {
  Play();
  shooter::WeaponManager& weapons = *Player().gameObject().GetComponent<shooter::WeaponManager>();
  Key(SDLK_LALT, true);
  Step();
  EXPECT_TRUE(Free()) << "Alt held";
  const int shots = weapons.shotsFired();
  Click({640, 600});  // open ground: no control there, and the trigger is not pulled either
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(weapons.shotsFired(), shots);
  ClickOn("fire");
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(weapons.shotsFired(), shots + 1) << "the on-screen fire button fires once";
  Key(SDLK_LALT, false);
  Step();
  EXPECT_TRUE(Captured()) << "Alt let go: the mouse looks again";
}

// --- the minimap on its own

// The minimap painter fed a made-up view over a grey backdrop (the test window is the canvas's size).
struct MinimapPainterWindow : WindowFixture {
  Screenshot Paint(const MinimapView& view) {
    app::desktop::DesktopWindow& w = window->window();
    w.BeginFrame();
    app::desktop::HudPainter(w).PaintMinimap(*ImGui::GetBackgroundDrawList(), view, w.mapping());
    w.Render({0.4f, 0.4f, 0.4f, 1});
    Screenshot shot = w.ReadBack();
    w.Swap();
    return shot;
  }
};

TEST_F(MinimapPainterWindow, MarkersSitAroundThePlayerByTheMapsScaleInTheirKindsColourAndStayInsideTheRect) {
  MinimapView view;
  view.shown = true;
  view.rect = {100, 100, 200, 200};  // the centre at (200, 200), the disc's radius 97 px
  const float per_metre = 97 / MinimapView::kRangeMetres;
  view.blips = {{{0, 20}, shooter::MarkerKind::Enemy},
                {{20, 0}, shooter::MarkerKind::Objective},
                {{-20, -20}, shooter::MarkerKind::Pickup},
                {{41.5f, 0}, shooter::MarkerKind::Enemy}};  // past the rim: cut at the rect's edge
  const Screenshot shot = Paint(view);
  const auto at = [&](glm::vec2 metres) {
    return glm::ivec2(glm::vec2(200, 200) + glm::vec2(metres.x, -metres.y) * per_metre);
  };
  EXPECT_GE(Count(shot, at({0, 20}), 2, Reddish), 20) << "the enemy ahead is above the player";
  EXPECT_GE(Count(shot, at({20, 0}), 2, Yellowish), 20) << "the objective to the right";
  EXPECT_GE(Count(shot, at({-20, -20}), 2, Greenish), 20) << "the pickup behind to the left";
  EXPECT_GE(Count(shot, {200, 200}, 3, Whitish), 10) << "the player";
  EXPECT_GE(Count(shot, {298, 200}, 1, Reddish), 3) << "the dot at the rim, inside the rect";
  const Pixel grey = shot.At(5, 5);
  int outside = 0;
  for (int y = 90; y < 310; ++y)
    for (int x = 90; x < 310; ++x)
      if (!(x >= 100 && x < 300 && y >= 100 && y < 300)) outside += Differ(shot.At(x, y), grey, 4);
  EXPECT_EQ(outside, 0) << "nothing is drawn outside the rect";

  view.shown = false;
  const Screenshot hidden = Paint(view);
  EXPECT_EQ(Count(hidden, {200, 200}, 100, [](Pixel p) { return p[0] < 90 || p[0] > 120; }), 0);
}

// A canvas with the mission's "MiniMap" panel, a player tagged "Player" and markers around it.
struct MinimapScene {
  MinimapScene() {
    auto& canvas = world.engine.CreateObject("Canvas");
    canvas.AddComponent<ui::RectTransform>().Stretch();
    auto& map = world.engine.CreateObject("MiniMap", &canvas);
    map.AddComponent<ui::RectTransform>().Place(20, 20, 180, 180);
    map.AddComponent<ui::Panel>().color = {0, 0, 0, 0.5f};
    player = &world.engine.CreateObject("player");
    player->SetTag("Player");
    player->transform().SetEulerAngles({0, 90, 0});  // facing +x: +z is on the left
  }
  shooter::MinimapMarker& Marker(glm::vec3 at, shooter::MarkerKind kind) {
    auto& o = world.engine.CreateObject("marker");
    o.transform().SetPosition(at);
    auto& marker = o.AddComponent<shooter::MinimapMarker>();
    marker.kind = kind;
    return marker;
  }
  MinimapView Read() { return app::desktop::ReadHud(world.engine).minimap; }

  testing_support::TestWorld world;
  engine::GameObject* player = nullptr;
};

TEST(ReadMinimap, TheMapTurnsWithThePlayerAndHoldsTheVisibleMarkersInRangeWhileItsPanelIsUncovered) {
  MinimapScene scene;
  scene.player->transform().SetPosition({5, 0, 5});
  scene.Marker({15, 3, 5}, shooter::MarkerKind::Enemy);         // 10 m ahead, higher up
  scene.Marker({5, 0, 15}, shooter::MarkerKind::Objective);     // 10 m to the left
  scene.Marker({5, 0, -45}, shooter::MarkerKind::Pickup);       // 50 m away: off the map
  scene.Marker({10, 0, 5}, shooter::MarkerKind::Enemy).Hide();  // not shown now
  scene.world.Frames(1);
  MinimapView map = scene.Read();
  ASSERT_TRUE(map.shown);
  EXPECT_FLOAT_EQ(map.rect.x, 20);
  EXPECT_FLOAT_EQ(map.rect.w, 180);
  ASSERT_EQ(map.blips.size(), 2u);
  EXPECT_EQ(map.blips[0].kind, shooter::MarkerKind::Enemy);
  EXPECT_NEAR(map.blips[0].at.x, 0, 1e-4);
  EXPECT_NEAR(map.blips[0].at.y, 10, 1e-4);
  EXPECT_EQ(map.blips[1].kind, shooter::MarkerKind::Objective);
  EXPECT_NEAR(map.blips[1].at.x, -10, 1e-4);
  EXPECT_NEAR(map.blips[1].at.y, 0, 1e-4);

  // A text over the panel leaves the map showing; a dialog's panel over it hides the map.
  auto& canvas = *scene.world.engine.Find("Canvas");
  auto& hint = scene.world.engine.CreateObject("hint", &canvas);
  hint.AddComponent<ui::RectTransform>().Place(0, 100, 600, 40);
  hint.AddComponent<ui::Text>().text = "a hint";
  EXPECT_TRUE(scene.Read().shown);
  auto& dialog = scene.world.engine.CreateObject("dialog", &canvas);
  dialog.AddComponent<ui::RectTransform>().Place(150, 150, 400, 300);
  dialog.AddComponent<ui::Panel>();
  EXPECT_FALSE(scene.Read().shown);
  dialog.SetActive(false);
  scene.world.engine.Find("MiniMap")->SetActive(false);
  EXPECT_FALSE(scene.Read().shown) << "the panel hidden";
}

TEST(ReadHud, TheCrosshairShowsWhileTheScenesCrossHairDoesOrWhenTheSceneHasNone) {
  MinimapScene scene;
  EXPECT_TRUE(app::desktop::ReadHud(scene.world.engine).crosshair) << "no CrossHair object";
  auto& crosshair = scene.world.engine.CreateObject("CrossHair", scene.world.engine.Find("Canvas"));
  crosshair.AddComponent<ui::RectTransform>();
  EXPECT_TRUE(app::desktop::ReadHud(scene.world.engine).crosshair);
  crosshair.SetActive(false);
  EXPECT_FALSE(app::desktop::ReadHud(scene.world.engine).crosshair);
}

}  // namespace
}  // namespace desktop_testing
