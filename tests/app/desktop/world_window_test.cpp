/*
 * Tests the game window by what it shows: a small world is built, events are pushed, the frame is
 * read back and the share of pixels with a given colour is counted inside a rectangle. WorldWindow
 * runs a whole engine in the window; PainterWindow builds on it and calls the world and HUD
 * painters directly with hand-made HudView values. The remaining tests need no window and check
 * the HUD's numbers, the geometry of the unit meshes and what ReadHud derives from a player on a
 * range. A window test calls Load before it uses the scene's pointers, because Build sets them.
 */
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "app/desktop/hud_painter.h"
#include "app/desktop/hud_view.h"
#include "app/desktop/png_file.h"
#include "app/desktop/world_meshes.h"
#include "app/desktop/world_painter.h"
#include "platform/engine/recording_device.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/shooting_range.h"
#include "platform/store/profile_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "window_fixture.h"

namespace desktop_testing {
namespace {

using app::desktop::HudView;
using Pixel = std::array<std::uint8_t, 4>;

constexpr ui::Color kSky{0.55f, 0.68f, 0.82f, 1.0f};
constexpr ui::Color kEnemyRed{0.9f, 0.08f, 0.06f, 1.0f};

// Records the pause notifications the window sends the game.
struct PauseProbe : engine::Behaviour {
  explicit PauseProbe(std::shared_ptr<std::vector<bool>> pauses) : pauses_(std::move(pauses)) {}
  void OnApplicationPause(bool paused) override { pauses_->push_back(paused); }
  // Shared with the test, so the list outlives the component that fills it.
  std::shared_ptr<std::vector<bool>> pauses_;
};

// A small mission world: a grass plane, a red box "enemy" 6 m ahead, and the player (tag "Player") whose
// camera "FirstPersonCamera" stands at eye height looking along +z.
struct WorldScene {
  // Build sets these three and the engine owns what they point to, so they must not be used after
  // their object is destroyed.
  engine::GameObject* player = nullptr;
  render::Camera* camera = nullptr;
  render::MeshRenderer* enemy = nullptr;
  std::shared_ptr<std::vector<bool>> pauses;  // pauses seen by the player, when a test asks
  // Set before Load to have an effect. Build calls it last, so it can already use the player, the
  // camera and the enemy.
  std::function<void(engine::Engine&)> more;  // extra content of a test

  static render::MeshRenderer& Shape(engine::Engine& e, const std::string& name, render::Shape shape,
                                     glm::vec3 at, glm::vec3 size, render::Material material,
                                     ui::Color colour) {
    auto& o = e.CreateObject(name);
    o.transform().localPosition = at;
    auto& r = o.AddComponent<render::MeshRenderer>();
    r.shape = shape;
    r.size = size;
    r.material = material;
    r.color = colour;
    return r;
  }

  void Build(engine::Engine& e) {
    Shape(e, "ground", render::Shape::Plane, {0, 0, 0}, {200, 0, 200}, render::Material::Ground, ui::kWhite);
    enemy = &Shape(e, "enemy", render::Shape::Box, {0, 0, 6}, {1.2f, 2, 0.6f}, render::Material::Plain,
                   kEnemyRed);
    // Half the box's height of 2, so it reaches from y 0 to 2 and the level view from 1.6 meets
    // its upper part.
    enemy->offset = {0, 1, 0};  // the object stands on its feet
    player = &e.CreateObject("player");
    player->SetTag("Player");
    if (pauses) player->AddComponent<PauseProbe>(pauses);
    auto& eye = player->CreateChild("FirstPersonCamera");
    eye.transform().localPosition = {0, 1.6f, 0};
    camera = &eye.AddComponent<render::Camera>();
    camera->background = kSky;
    if (more) more(e);
  }
};

struct WorldWindow : WindowFixture {
  void SetUp() override {
    WindowFixture::SetUp();
    // A skip or a fatal failure in the base only returns from the base's SetUp, so this one has to
    // stop by itself before it touches the window.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(window->world()) << "the world painter did not start";
    profile = store::ProfileStore::Open(":memory:", log);
    // The engine gets bare pointers to the log, the profile, the window's audio and the device, so
    // all of them must outlive it.
    game = std::make_unique<engine::Engine>(engine::EngineServices{
        .log = &log, .profile = profile.get(), .audio = &window->audio(), .device = device.services()});
    // The lambda reads `scene` when the scene is loaded, not now, so a test can still set `more`
    // and `pauses` after SetUp.
    game->scenes().Register(0, "World", [this](engine::Engine& e) { scene.Build(e); });
    // The world moves on first, is then drawn as it stands, and the engine's frame ends after the
    // drawing.
    window->Attach(
        {.engine = game.get(), .ads = nullptr, .frame = [this](double s, const std::function<void()>& draw) {
           game->Simulate(s);
           draw();
           game->EndFrame();
         }});
  }
  void TearDown() override {
    // The engine points at the window's audio, so it goes first, before the base takes down what
    // it set up.
    game.reset();
    WindowFixture::TearDown();
  }
  // The extra step gives the new scene a whole frame before the test looks at it or sends input.
  void Load() {
    game->LoadScene(0);
    Step();
  }

  // --- the window's events
  void Motion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window->window().id();
    // The position stays at the centre of a 1280 by 720 window; the move itself is carried by xrel
    // and yrel.
    e.motion.x = 640;
    e.motion.y = 360;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    Push(e);
  }

  WorldScene scene;
  engine::Log log;
  std::unique_ptr<store::ProfileStore> profile;
  engine::RecordingDevice device;
  // Declared after the log, the profile and the device, so that it is destroyed before them even
  // when TearDown has not reset it.
  std::unique_ptr<engine::Engine> game;
};

// --- reading the picture, in window pixels (the test window is the canvas's size)
struct Area {
  int x, y, w, h;
};

// The area is cut to the picture, and pixels outside count neither as hits nor in the total: an
// area from x -10 with a width of 20 is judged by its 10 visible columns. An area with nothing
// visible gives 0 instead of dividing by zero.
double Share(const Screenshot& shot, Area a, const std::function<bool(Pixel)>& counts) {
  int yes = 0, all = 0;
  for (int y = std::max(a.y, 0); y < std::min(a.y + a.h, shot.height); ++y)
    for (int x = std::max(a.x, 0); x < std::min(a.x + a.w, shot.width); ++x, ++all)
      yes += counts(shot.At(x, y));
  return all ? static_cast<double>(yes) / all : 0;
}

// Rounds to the nearest byte: 0.85 gives 216.75, plus 0.5 and cut off is 217. Values outside 0 to
// 1 are clamped first, and the alpha is set to 255 whatever the colour says.
Pixel Bytes(ui::Color c) {
  const auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), 255};
}
bool Near(Pixel a, Pixel b, int by = 24) {
  return !Differ(a, b, by);
}
// Compares the channels with each other, so a shaded red still counts: the enemy's 230, 20, 15
// passes, and so does half of it, 115, 10, 8. A red of 70 or less is too dark to count.
bool Reddish(Pixel p) {
  return p[0] > 70 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
}
// The sky must not count as blue: its bytes are 140, 173, 209, and 209 is less than twice 140.
bool Bluish(Pixel p) {
  return p[2] > 70 && p[2] > 2 * p[0] && p[2] > 2 * p[1];
}
bool Whitish(Pixel p) {
  return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

// A square around the middle: with a half of 40 in a 1280 by 720 picture it is {600, 320, 80, 80}.
Area Centre(const Screenshot& s, int half) {
  return {s.width / 2 - half, s.height / 2 - half, 2 * half, 2 * half};
}

// Saves the frame when STEELDROP_WORLD_SHOT names a file (to look at what the window draws).
void KeepIfAsked(const Screenshot& shot) {
  const char* path = std::getenv("STEELDROP_WORLD_SHOT");
  std::string error;
  // A variable that is set but empty counts as not set.
  if (path && *path) {
    EXPECT_TRUE(app::desktop::WritePng(path, shot, error)) << error;
  }
}

TEST_F(WorldWindow, TheCameraSeesSkyAboveTheHorizonGroundBelowTheEnemyAheadAndTheCrosshairOnIt) {
  Load();
  const Screenshot shot = Shot();
  KeepIfAsked(shot);
  const int w = shot.width, h = shot.height;
  const Pixel sky = Bytes(kSky);
  // At a height of 720 this is rows 36 to 179, well above the horizon, which a level camera puts
  // at half height.
  EXPECT_GT(Share(shot, {0, h / 20, w, h / 5}, [&](Pixel p) { return Near(p, sky); }), 0.97)
      << "the sky fills the top";
  // The ground has more green than blue and the sky more blue than green, so the comparison tells
  // them apart under any shading that keeps this order.
  EXPECT_GT(
      Share(shot, {0, h * 17 / 20, w / 3, h / 10}, [&](Pixel p) { return p[1] > p[2] && !Near(p, sky, 40); }),
      0.9)
      << "grass and dirt fill the bottom";
  // Below the crosshair's arms, inside the enemy's outline.
  EXPECT_GT(Share(shot, {w / 2 - 25, h / 2 + 30, 50, 60}, Reddish), 0.95) << "the enemy stands in the centre";
  EXPECT_LT(Share(shot, {0, 0, w / 3, h}, Reddish), 0.001) << "and nowhere to the side";
  // The crosshair's centre dot and its arms, white over the red.
  EXPECT_TRUE(Whitish(shot.At(w / 2, h / 2))) << "the exact centre";
  // Seven pixels, 645 to 651 in a 1280 wide picture. A share above 0.8 needs six of them white, as
  // five would give 0.71.
  EXPECT_GT(Share(shot, {w / 2 + 5, h / 2, 7, 1}, Whitish), 0.8) << "the right arm";
  EXPECT_GT(Share(shot, {w / 2, h / 2 - 12, 1, 7}, Whitish), 0.8) << "the upper arm";
}

TEST_F(WorldWindow, WithoutAPlayerThereIsNoCrosshairAndWithoutACameraNoWorld) {
  Load();
  // The camera is on a child of the player, so it is destroyed along with it.
  game->Destroy(*scene.player);
  scene.more = nullptr;
  Step();
  // No player: the camera went with it, so the interface's backdrop shows alone; a stand-alone camera
  // brings the world back without any HUD.
  const Screenshot backdrop = Shot();
  EXPECT_LT(Share(backdrop, Centre(backdrop, 40), Reddish), 0.01);
  // The sky's colour is the camera's background, so it must be gone from the top quarter once no
  // camera is left.
  EXPECT_GT(Share(backdrop, {0, 0, backdrop.width, backdrop.height / 4},
                  [&](Pixel p) { return !Near(p, Bytes(kSky)); }),
            0.99);
  // Placed where the player's eye was, so the enemy appears in the middle again.
  auto& stand = game->CreateObject("stand");
  stand.transform().localPosition = {0, 1.6f, 0};
  stand.AddComponent<render::Camera>().background = kSky;
  const Screenshot seen = Shot();
  // Above 0.99 of 400 pixels leaves at most three that are not red. A crosshair's arms, which show
  // from 5 pixels off the centre, would cover more than that.
  EXPECT_GT(Share(seen, {seen.width / 2 - 10, seen.height / 2 - 10, 20, 20}, Reddish), 0.99)
      << "the enemy shows, with no crosshair over it";
}

struct SideCase {
  const char* what;
  float x;
  bool right;
};

TEST_F(WorldWindow, AnObjectAtPlusXShowsOnTheRightAndAtMinusXOnTheLeft) {
  const SideCase cases[] = {{"at +x", 3, true}, {"at -x", -3, false}};
  Load();
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Colour and place are changed on the live component, so the next Shot shows them without
    // another Load.
    scene.enemy->color = {0.05f, 0.1f, 0.9f, 1};
    scene.enemy->transform().localPosition = {c.x, 0, 6};
    const Screenshot shot = Shot();
    const int w = shot.width, h = shot.height;
    const double right = Share(shot, {w / 2, 0, w / 2, h}, Bluish);
    const double left = Share(shot, {0, 0, w / 2, h}, Bluish);
    EXPECT_GT(c.right ? right : left, 0.01);
    // The box is 1.2 wide, so at x 3 it spans 2.4 to 3.6 and lies wholly on one side of the view's
    // middle. The other half must therefore have exactly no blue.
    EXPECT_EQ(c.right ? left : right, 0);
  }
}

TEST_F(WorldWindow, TurningTheCameraRightByNinetyTakesTheEnemyOutOfView) {
  Load();
  // Shows that the enemy was in view before the turn; without this the zero below could also come
  // from an enemy that was not drawn at all.
  ASSERT_GT(Share(Shot(), {0, 0, 1280, 720}, Reddish), 0.01);
  scene.player->transform().SetLocalEulerAngles({0, 90, 0});
  const Screenshot turned = Shot();
  EXPECT_EQ(Share(turned, {0, 0, turned.width, turned.height}, Reddish), 0);
  EXPECT_EQ(window->world()->lastFrame().shapes, 1) << "only the ground is drawn; the enemy is culled";
}

TEST_F(WorldWindow, ACapturedMouseTurnsRawMotionIntoThePointerDeltaAndItsClicksFireNotButtons) {
  std::vector<std::string> clicks;
  scene.more = [&](engine::Engine& e) {
    // A button under the crosshair.
    auto& b = e.CreateObject("over the crosshair");
    // Covers x 540 to 740 and y 260 to 460, so the clicks at 640, 360 fall on it.
    b.AddComponent<ui::RectTransform>().Place(540, 260, 200, 200);
    b.AddComponent<ui::Button>().AddListener([&] { clicks.push_back("clicked"); });
  };
  Load();
  // This is a wish; the window acts on it during the next step, so the capture is checked after
  // that.
  game->input().SetPointerCaptureWanted(true);
  Step();
  ASSERT_TRUE(window->pointerCaptured());
  EXPECT_TRUE(SDL_GetRelativeMouseMode());

  // Two motions before one step are summed: 12 + 3 = 15 and -5 + 1 = -4.
  Motion(12, -5);
  Motion(3, 1);
  Step();
  EXPECT_EQ(game->input().pointerDelta(), glm::vec2(15, -4)) << "raw motion, added up over the frame";
  // The delta belongs to one frame, so a step without motion brings it back to zero.
  Step();
  EXPECT_EQ(game->input().pointerDelta(), glm::vec2(0, 0));

  Click({640, 360});
  Step();
  EXPECT_TRUE(game->input().GetPointerButtonDown(0)) << "the game's fire button";
  // A second step gives a press that is reported a frame late the time to arrive, so that the
  // empty list below has meaning.
  Step();
  EXPECT_EQ(clicks, std::vector<std::string>{}) << "the button under the crosshair was not pressed";

  // Given back, the same click presses the button, and motion no longer turns the view.
  game->input().SetPointerCaptureWanted(false);
  Step();
  EXPECT_FALSE(window->pointerCaptured());
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
  Motion(20, 0);
  Click({640, 360});
  Step();
  Step();
  EXPECT_EQ(game->input().pointerDelta(), glm::vec2(0, 0));
  EXPECT_EQ(clicks, std::vector<std::string>{"clicked"});
}

// One run of window events with the pauses and the mouse state it must lead to.
struct FocusCase {
  const char* what;
  std::vector<SDL_WindowEventID> events;
  // What the game wants from just before the last event; until then it wants the mouse.
  bool stillWanted;
  // The whole sequence in order, so a second loss while already paused must not add another true.
  std::vector<bool> pauses;
  bool capturedAfter;
};

TEST_F(WorldWindow, LosingTheFocusOrMinimisingPausesOnceAndGivesTheMouseBackUntilTheWindowIsInFront) {
  // The window is in front when it is not minimised and has the focus. MINIMIZED followed by
  // FOCUS_LOST gives a single true; RESTORED then changes nothing, and FOCUS_GAINED brings the
  // false. If the focus never moved, RESTORED alone brings it.
  const FocusCase cases[] = {
      {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, true, {true}, false},
      {"focus lost and back",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
       true,
       {true, false},
       true},
      {"focus back after the game stopped wanting the mouse",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
       false,
       {true, false},
       false},
      {"minimised, which also loses the focus",
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST},
       true,
       {true},
       false},
      {"minimised and restored",
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
        SDL_WINDOWEVENT_FOCUS_GAINED},
       true,
       {true, false},
       true},
      {"minimised and restored, the focus never moving",
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
       true,
       {true, false},
       true},
      {"restored while still behind another window",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
       true,
       {true},
       false},
  };
  const auto pauses = std::make_shared<std::vector<bool>>();
  scene.pauses = pauses;
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The list serves all the cases, and the events that put the window back in front at the end
    // of a case may have added to it.
    pauses->clear();
    Load();
    game->input().SetPointerCaptureWanted(true);
    Step();
    ASSERT_TRUE(window->pointerCaptured());
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      // In a case with one event this applies before that event. With two, the wish changes
      // between them, as when the game drops the mouse while the window is behind another.
      if (i + 1 == c.events.size()) game->input().SetPointerCaptureWanted(c.stillWanted);
      WindowEvent(c.events[i]);
      Step();
    }
    EXPECT_EQ(*pauses, c.pauses);
    EXPECT_EQ(window->pointerCaptured(), c.capturedAfter);
    // SDL's own state is compared too, so the window's flag cannot pass while the real mouse mode
    // differs.
    EXPECT_EQ(static_cast<bool>(SDL_GetRelativeMouseMode()), c.capturedAfter);
    // Back in front for the next case.
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    // Both events are sent because a case can end minimised, without the focus or both, and the
    // next one begins by asserting that the mouse is captured.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Step();
  }
}

TEST_F(WorldWindow, AHundredShapesStayWithinTheSoftwareRenderersBudget) {
  scene.more = [](engine::Engine& e) {
    const render::Shape shapes[] = {render::Shape::Box, render::Shape::Sphere, render::Shape::Capsule,
                                    render::Shape::Cylinder};
    for (int i = 0; i < 100; ++i) {
      // Ten columns from x -13.5 to 13.5 and ten rows from z 8 to 35: shape 37 stands at x 7 * 3 -
      // 13.5 = 7.5 and z 8 + 3 * 3 = 17.
      const float x = static_cast<float>(i % 10) * 3 - 13.5f, z = 8 + static_cast<float>(i / 10) * 3;
      WorldScene::Shape(e, "shape " + std::to_string(i), shapes[i % 4], {x, 1, z}, {0.8f, 1.8f, 0.8f},
                        static_cast<render::Material>(i % 10), ui::kWhite);
    }
  };
  Load();
  Shot();
  const auto& drawn = window->world()->lastFrame();
  // The lower bound matters as much as the upper ones, which an empty frame would pass as well.
  EXPECT_GT(drawn.shapes, 50);
  EXPECT_LE(drawn.shapes, 300);
  EXPECT_LE(drawn.triangles, 10000);
}

// --- the painters on their own, fed made-up values

// Draws one frame of the world painter and the HUD painter straight into the window, over a grey backdrop
// (a camera-less frame) or the world of `engine`.
struct PainterWindow : WorldWindow {
  // The HUD alone over a grey backdrop.
  Screenshot PaintHud(const HudView& hud, double seconds = 0) {
    app::desktop::DesktopWindow& w = window->window();
    // The ImGui frame has to be open before its background draw list is filled, and Render comes
    // last because it draws what the list has gathered.
    w.BeginFrame();
    app::desktop::HudPainter(w).Paint(*ImGui::GetBackgroundDrawList(), hud, w.mapping(), glm::vec2(w.size()),
                                      seconds);
    w.Render({0.4f, 0.4f, 0.4f, 1});
    return Take();
  }
  // The world alone, with the weapon in hand as `hud` says.
  Screenshot PaintWorld(const HudView& hud, double seconds = 0) {
    app::desktop::DesktopWindow& w = window->window();
    w.BeginFrame();
    // The world is painted from inside Render, through the callback, and not before it as the
    // HUD's list is.
    w.Render(ui::kBlack, [&] { painter->Paint(*game, w.drawableSize(), hud, seconds); });
    return Take();
  }
  Screenshot Take() {
    // Read before the swap, since afterwards the back buffer need not hold the frame just drawn.
    Screenshot shot = window->window().ReadBack();
    window->window().Swap();
    return shot;
  }
  void SetUp() override {
    WorldWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    // A painter separate from the window's own, so that a test can pass it any HudView and time
    // without the engine's loop.
    painter = app::desktop::WorldPainter::Create(error);
    ASSERT_TRUE(painter) << error;
  }
  // The starting point of the painter tests: full health, no weapon, and the times since a shot,
  // hit, kill or damage left at their defaults.
  static HudView Playing() {
    HudView hud;
    hud.shown = true;
    hud.firstPerson = true;
    hud.hitPoints = hud.maxHitPoints = 100;
    return hud;
  }
  std::unique_ptr<app::desktop::WorldPainter> painter;
};

struct HudCase {
  const char* what;
  std::function<void(HudView&)> change;
  Area where;                                  // changes here ...
  // A value of 0 turns the check round: then not one pixel of `where` may change.
  double atLeast;                              // ... in this share of the pixels ...
  Area stillAround;                            // ... and not here
  // Left null when the colour of the change does not matter.
  std::function<bool(Pixel)> looks = nullptr;  // and the change looks like this
};

TEST_F(PainterWindow, EachPartOfTheHudShowsWhereItBelongsAndOnlyWhileItsMomentLasts) {
  // Pixels of a 1280 by 720 picture. The loops below do not cut them to its size, so each area has
  // to lie within it.
  const Area centre{600, 320, 80, 80}, right_edge{1180, 260, 100, 200}, left_edge{0, 260, 100, 200},
      bottom_left{28, 652, 300, 44}, bottom_right{992, 612, 260, 84}, corner{0, 0, 60, 60};
  // The two marker cases share the square from 619, 339 to 623, 343, which is 17 to 21 pixels off
  // the centre on both axes. A hit marker must leave it alone, and a kill marker must reach it.
  const HudCase cases[] = {
      {"a hit marker just after a hit",
       [](HudView& h) { h.sinceHit = 0.02; },
       {627, 347, 8, 8},
       0.1,
       {619, 339, 5, 5},
       Whitish},
      {"no hit marker once 0.2 s have passed", [](HudView& h) { h.sinceHit = 0.25; }, centre, 0, centre},
      {"a red kill marker reaching further out",
       [](HudView& h) { h.sinceKill = 0.02; },
       {619, 339, 5, 5},
       0.1,
       right_edge,
       Reddish},
      {"the damage arc on the right for a hit from the right",
       [](HudView& h) {
         h.sinceDamage = 0.2;
         // Degrees clockwise from straight ahead, so 90 is the right side, where the arc is looked
         // for 260 to 359 pixels from the centre.
         h.damageBearingDegrees = 90;
       },
       {900, 300, 100, 120},
       0.05,
       left_edge,
       Reddish},
      {"the damage arc below for a hit from behind",
       [](HudView& h) {
         h.sinceDamage = 0.2;
         h.damageBearingDegrees = 180;
       },
       {560, 620, 160, 60},
       0.05,
       {560, 40, 160, 60},
       Reddish},
      {"no damage arc after a second",
       [](HudView& h) {
         h.sinceDamage = 1.1;
         // The same bearing as in the case above that shows the arc at 0.2 s, so `stillAround`
         // watches the very place where it would be.
         h.damageBearingDegrees = 90;
       },
       centre,
       0,
       {900, 300, 100, 120}},
      {"a red edge at low health", [](HudView& h) { h.hitPoints = 20; }, corner, 0.9, centre, Reddish},
      {"a wider crosshair with a wider spread",
       [](HudView& h) { h.spreadDegrees = 4; },
       {660, 355, 40, 10},
       0.05,
       corner},
      {"ammunition and the weapon's name at the bottom right",
       [](HudView& h) {
         h.armed = true;
         h.weaponName = "AK47";
         h.clip = 30;
         h.spare = 90;
       },
       bottom_right, 0.3, bottom_left},
      {"black over everything at a full fade",
       [](HudView& h) { h.fade = 1; },
       {0, 0, 1280, 720},
       0.9,
       {0, 0, 0, 0},
       [](Pixel p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; }},
  };
  // Painted at time 0 like the cases, so a difference between the pictures comes from the case's
  // change alone.
  const Screenshot plain = PaintHud(Playing());
  // The pixel at 5, 5 serves as a sample of the bare backdrop.
  EXPECT_GT(Share(plain, bottom_left, [&](Pixel p) { return Differ(p, plain.At(5, 5)); }), 0.5)
      << "the health bar is drawn";
  for (const HudCase& c : cases) {
    SCOPED_TRACE(c.what);
    HudView hud = Playing();
    c.change(hud);
    const Screenshot shot = PaintHud(hud);
    const auto changed = [&](Area a) {
      const Area s = a;
      int yes = 0, all = 0;
      for (int y = s.y; y < s.y + s.h; ++y)
        for (int x = s.x; x < s.x + s.w; ++x, ++all) yes += Differ(plain.At(x, y), shot.At(x, y), 8);
      // An empty area gives 0. The full fade relies on this: it darkens the whole picture, so its
      // `stillAround` is empty.
      return all ? static_cast<double>(yes) / all : 0;
    };
    if (c.atLeast > 0) {
      EXPECT_GT(changed(c.where), c.atLeast);
    } else {
      EXPECT_EQ(changed(c.where), 0);
    }
    EXPECT_EQ(changed(c.stillAround), 0);
    if (c.looks) {
      // A pixel counts when it both changed and has the colour. One is enough, because blended
      // edges need not match.
      int looks = 0;
      for (int y = c.where.y; y < c.where.y + c.where.h; ++y)
        for (int x = c.where.x; x < c.where.x + c.where.w; ++x)
          looks += Differ(plain.At(x, y), shot.At(x, y), 8) && c.looks(shot.At(x, y));
      EXPECT_GT(looks, 0) << "the change has the part's colour";
    }
  }
}

TEST(HudMarks, TheKillMarkerReplacesTheHitMarkerAndOnlyLowLivingHealthPulses) {
  HudView hud;
  hud.shown = true;
  hud.maxHitPoints = 100;
  hud.hitPoints = 100;
  hud.sinceHit = 0.05;
  hud.sinceKill = 0.05;
  auto m = app::desktop::MarksOf(hud, 720, 0);
  EXPECT_GT(m.killMarker, 0);
  EXPECT_EQ(m.hitMarker, 0);
  EXPECT_EQ(m.lowHealth, 0);
  // The hit is still 0.05 s old, so its marker comes back as soon as no kill covers it.
  hud.sinceKill = HudView::kNever;
  hud.hitPoints = 24;
  m = app::desktop::MarksOf(hud, 720, 0);
  EXPECT_GT(m.hitMarker, 0);
  EXPECT_GT(m.lowHealth, 0);
  hud.hitPoints = 0;  // dead: the fade and the mission's dialog take over
  EXPECT_EQ(app::desktop::MarksOf(hud, 720, 0).lowHealth, 0);
  // The hit's time is left as it was, so the zero below is due to `shown` alone.
  hud.shown = false;
  m = app::desktop::MarksOf(hud, 720, 0);
  EXPECT_EQ(m.hitMarker, 0);
  EXPECT_EQ(m.crosshairGap, 0);
}

TEST(HudMarks, TheCrosshairOpensToWhereTheSpreadConeMeetsTheScreen) {
  HudView hud;
  hud.shown = true;
  hud.fieldOfView = 90;  // the half height of the screen is tan(45) = 1 away
  hud.spreadDegrees = 0;
  const float resting = app::desktop::MarksOf(hud, 720, 0).crosshairGap;
  hud.spreadDegrees = 45;
  // The gap grows by tan(spread) / tan(half the field of view) times half the height: tan(45) /
  // tan(45) * 360 = 360 pixels on top of the resting gap.
  EXPECT_NEAR(app::desktop::MarksOf(hud, 720, 0).crosshairGap - resting, 360, 0.01);
  hud.fieldOfView = 30;  // zoomed in: the same cone covers more of the screen
  hud.spreadDegrees = 2;
  // By the same rule a spread of 2 adds about 47 pixels at a field of view of 30, but only about
  // 13 at 90.
  const float zoomed = app::desktop::MarksOf(hud, 720, 0).crosshairGap;
  hud.fieldOfView = 90;
  EXPECT_GT(zoomed, app::desktop::MarksOf(hud, 720, 0).crosshairGap);
}

TEST_F(PainterWindow, TheWeaponSitsLowRightKicksAtAShotAndItsMuzzleFlashesBriefly) {
  Load();
  // The lower right quarter of the picture.
  const Area weapon{640, 360, 640, 360};
  HudView hud = Playing();
  const Screenshot unarmed = PaintWorld(hud);
  hud.armed = true;
  hud.weaponName = "Pistol";
  const Screenshot resting = PaintWorld(hud);
  hud.sinceShot = 0.01;
  const Screenshot firing = PaintWorld(hud);
  hud.sinceShot = 0.3;
  const Screenshot after = PaintWorld(hud);
  const auto changed = [](const Screenshot& a, const Screenshot& b, Area r) {
    int yes = 0, all = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x, ++all) yes += Differ(a.At(x, y), b.At(x, y), 8);
    return static_cast<double>(yes) / all;
  };
  EXPECT_GT(changed(unarmed, resting, weapon), 0.05) << "the weapon is in view, low right";
  EXPECT_EQ(changed(unarmed, resting, {0, 0, 640, 720}), 0) << "and only there";
  EXPECT_GT(changed(resting, firing, weapon), 0.01) << "a shot kicks it and flashes at the muzzle";
  const auto bright = [](Pixel p) { return p[0] > 235 && p[1] > 170; };
  // The quarter has 230400 pixels, so the flash must add more than 230 bright ones to those the
  // resting weapon already has.
  EXPECT_GT(Share(firing, weapon, bright), Share(resting, weapon, bright) + 0.001) << "the flash";
  // Exact equality can be asked for because both pictures are painted at time 0.
  EXPECT_EQ(changed(resting, after, weapon), 0) << "settled and dark again 0.3 s later";
  // The HUD still says armed, so a match with the unarmed picture shows that `firstPerson` alone
  // hides the weapon.
  hud.firstPerson = false;  // a cutscene camera: no hands in view
  EXPECT_EQ(changed(unarmed, PaintWorld(hud), weapon), 0);
}

TEST_F(PainterWindow, EveryMaterialDrawsItsOwnLookAndPatternedOnesAreNotFlat) {
  Load();
  // With its offset of 1 and a height of 3 the box reaches from y -0.5 to 2.5, close in front of
  // the eye at 1.6, and must fill the square sampled below.
  scene.enemy->transform().localPosition = {0, 0, 2.5f};
  scene.enemy->size = {3, 3, 0.2f};
  scene.enemy->color = ui::kWhite;
  struct MaterialCase {
    render::Material material;
    bool patterned;
  };
  const MaterialCase cases[] = {
      {render::Material::Plain, false},     {render::Material::Ground, true},
      {render::Material::Wall, true},       {render::Material::Crate, true},
      {render::Material::Metal, true},      {render::Material::EnemyBody, true},
      {render::Material::EnemyHead, false}, {render::Material::Pickup, false},
      {render::Material::Target, true},     {render::Material::Water, true},
  };
  std::vector<Pixel> averages;
  for (const MaterialCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.material));
    scene.enemy->material = c.material;
    const Screenshot shot = PaintWorld(HudView{});
    // These hold sums of three channels, so they run from 0 to 765 and start at the opposite ends.
    int lightest = 0, darkest = 255 * 3;
    long sum[3] = {0, 0, 0};
    int n = 0;
    // Every fourth pixel each way, 80 by 80 = 6400 samples.
    for (int y = 200; y < 520; y += 4)
      for (int x = 480; x < 800; x += 4, ++n) {
        const Pixel p = shot.At(x, y);
        lightest = std::max(lightest, p[0] + p[1] + p[2]);
        darkest = std::min(darkest, p[0] + p[1] + p[2]);
        for (int k = 0; k < 3; ++k) sum[k] += p[k];
      }
    if (c.patterned)
      EXPECT_GT(lightest - darkest, 24);
    else
      EXPECT_LE(lightest - darkest, 6);
    const Pixel average{static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                        static_cast<std::uint8_t>(sum[2] / n), 255};
    // Without this a material that drew nothing would pass as a flat look of its own, the sky's.
    EXPECT_FALSE(Near(average, Bytes(kSky), 6)) << "drawn";
    // Compared with all the averages before it, so each pair of materials is checked once.
    for (const Pixel& other : averages) EXPECT_TRUE(Differ(average, other, 6)) << "a look of its own";
    averages.push_back(average);
  }
}

TEST_F(PainterWindow, APulsingPickupBrightensAndDimsWhileAStillOneKeepsItsLight) {
  Load();
  scene.enemy->material = render::Material::Pickup;
  scene.enemy->color = {0.2f, 0.8f, 0.3f, 1};
  const Area middle{620, 400, 40, 40};
  for (bool pulse : {true, false}) {
    SCOPED_TRACE(pulse ? "pulsing" : "still");
    scene.enemy->pulse = pulse;
    const Screenshot dim = PaintWorld(HudView{}, 0.0);
    const Screenshot lit = PaintWorld(HudView{}, 0.2);
    // One pixel of the dim picture can stand for the whole area because a pickup's surface is
    // flat, as the materials test demands.
    const double brighter =
        Share(lit, middle, [&](Pixel p) { return p[1] > dim.At(middle.x, middle.y)[1] + 10; });
    EXPECT_EQ(brighter, pulse ? 1.0 : 0.0);
  }
}

// --- the unit shapes

TEST(UnitMeshes, EveryShapeIsOneUnitAcrossClosedAndWoundToShowItsOutside) {
  struct Case {
    render::Shape shape;
    std::size_t mostTriangles;  // a level's worth of enemies stays within the software renderer's budget
    bool closed;
  };
  const Case cases[] = {
      {render::Shape::Box, 12, true},      {render::Shape::Sphere, 200, true},
      {render::Shape::Capsule, 250, true}, {render::Shape::Cylinder, 64, true},
      {render::Shape::Plane, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    const app::desktop::MeshData mesh = app::desktop::BuildUnitMesh(c.shape);
    ASSERT_GT(mesh.triangles(), 0u);
    EXPECT_LE(mesh.triangles(), c.mostTriangles);
    // A capsule is judged with its halves a unit apart, as the painter stretches it.
    const auto at = [&](std::uint16_t i) {
      const auto& v = mesh.vertices[i];
      return glm::vec3(v.position[0], v.position[1] + v.half, v.position[2]);
    };
    glm::vec3 low(1e9f), high(-1e9f);
    for (const auto& v : mesh.vertices) {
      // Measured without `half`: with its halves a unit apart a capsule would be 2 high instead of
      // 1.
      const glm::vec3 p(v.position[0], v.position[1], v.position[2]);
      low = glm::min(low, p);
      high = glm::max(high, p);
      EXPECT_NEAR(glm::length(glm::vec3(v.normal[0], v.normal[1], v.normal[2])), 1, 1e-5);
    }
    EXPECT_NEAR(high.x - low.x, 1, 1e-5);
    EXPECT_NEAR(high.z - low.z, 1, 1e-5);
    EXPECT_NEAR(high.y - low.y, c.shape == render::Shape::Plane ? 0 : 1, 1e-5);

    // Each edge of a closed shape is walked once each way by the two triangles that share it; every
    // triangle faces away from the centre (the plane: up).
    std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
    // Names a corner by its place instead of its index, since vertices at one place can differ in
    // their normals. Scaling by 10000 and rounding turns 0.5 into 5000 and hides small float
    // errors.
    const auto key = [&](std::uint16_t i) {
      const glm::vec3 p = at(i) * 1e4f;
      return std::array<long, 3>{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
    };
    int inward = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const std::uint16_t a = mesh.indices[t], b = mesh.indices[t + 1], cc = mesh.indices[t + 2];
      const glm::vec3 face = glm::cross(at(b) - at(a), at(cc) - at(a));
      const glm::vec3 middle = (at(a) + at(b) + at(cc)) / 3.0f;
      // The closed shapes are convex and centred on the origin, so the way from the origin to a
      // triangle's middle points outwards.
      const glm::vec3 out = c.shape == render::Shape::Plane ? glm::vec3(0, 1, 0) : middle;
      // Zero counts as inward too, which also catches a triangle without area, as its cross
      // product is zero.
      inward += glm::dot(face, out) <= 0;
      ++edges[{key(a), key(b)}];
      ++edges[{key(b), key(cc)}];
      ++edges[{key(cc), key(a)}];
    }
    EXPECT_EQ(inward, 0);
    // The plane's outer edges belong to one triangle only, so they have no partner to look for.
    if (!c.closed) continue;
    int unmatched = 0;
    // Each directed edge must occur once and its reverse must exist. A hole leaves an edge without
    // its reverse, and a triangle wound the wrong way walks an edge a second time in the same
    // direction.
    for (const auto& [edge, count] : edges)
      unmatched += count != 1 || !edges.contains({edge.second, edge.first});
    EXPECT_EQ(unmatched, 0);
  }
}

// --- what the HUD reads from the shooter kit

// The kit's player on a range: a pistol in hand, a camera at eye height looking along +z.
struct HudRange : ::testing::Test {
  HudRange() : range({Pistol()}) {
    range.eye->AddComponent<render::Camera>();
    player = &range.player->AddComponent<shooter::FirstPersonPlayer>();
    // Runs one frame with the new camera and player in place before a test reads the HUD.
    range.w.Frames(1);
  }
  static shooter::WeaponSpec Pistol() {
    shooter::WeaponSpec s = shooting_range::Gun(2, "Pistol");
    // The tests below count on these numbers: 12 and 36 are shown at first, and one shot leaves 11
    // in the clip.
    s.clipSize = 12;
    s.startSpare = 36;
    s.spreadDegrees = 1.5f;
    s.moveSpreadDegrees = 2;
    s.recoilDegrees = 1;
    s.automatic = false;
    return s;
  }
  HudView Read() const { return app::desktop::ReadHud(range.w.engine); }

  shooting_range::Range range;
  shooter::FirstPersonPlayer* player = nullptr;
};

TEST_F(HudRange, TheHudShowsThePlayersHealthWeaponAndAmmunitionThroughItsOwnCamera) {
  const HudView hud = Read();
  EXPECT_TRUE(hud.shown);
  EXPECT_TRUE(hud.firstPerson);
  EXPECT_TRUE(hud.armed);
  EXPECT_EQ(hud.weaponName, "Pistol");
  EXPECT_FALSE(hud.melee);
  EXPECT_EQ(hud.clip, 12);
  EXPECT_EQ(hud.spare, 36);
  EXPECT_FLOAT_EQ(hud.hitPoints, player->maxHitPoints());
  EXPECT_FLOAT_EQ(hud.maxHitPoints, player->maxHitPoints());
  EXPECT_FLOAT_EQ(hud.spreadDegrees, 1.5f);
  EXPECT_EQ(hud.sinceShot, HudView::kNever);
  EXPECT_EQ(hud.sinceHit, HudView::kNever);
  EXPECT_EQ(hud.sinceDamage, HudView::kNever);

  // A cutscene camera takes over (the drop, the landing, the blast): the player's HUD goes with the hands
  // and the crosshair, and the scene's own controls have the screen.
  auto& cutscene = range.w.engine.CreateObject("cutscene");
  // The player's camera keeps its default depth, so the one with the higher depth takes over the
  // view.
  cutscene.AddComponent<render::Camera>().depth = 5;
  EXPECT_FALSE(Read().firstPerson);
  EXPECT_FALSE(Read().shown);
}

TEST_F(HudRange, AShotThatKillsMarksTheHitAndTheKillAndOpensTheCrosshairForAMoment) {
  range.Body({0, 0, 8}, 5);
  range.Tap();
  HudView hud = Read();
  EXPECT_LT(hud.sinceShot, 0.1);
  EXPECT_LT(hud.sinceHit, 0.1);
  EXPECT_LT(hud.sinceKill, 0.1);
  EXPECT_EQ(hud.clip, 11);
  // The shot must open the spread from 1.5 at rest to more than 2.
  EXPECT_GT(hud.spreadDegrees, 1.5f + 0.5f);
  range.w.Wait(0.5);
  hud = Read();
  EXPECT_FLOAT_EQ(hud.spreadDegrees, 1.5f);
  // The spread has settled after half a second while the time since the hit runs on; 0.4 leaves
  // room for the length of a frame.
  EXPECT_GT(hud.sinceHit, 0.4);
}

TEST_F(HudRange, DamageIsShownFromTheSideItCameFromSeenFromTheView) {
  struct Case {
    const char* what;
    glm::vec3 travel;  // of the shot that struck
    float bearing;
  };
  // The direction is where the shot was going, so it came from the opposite side: one travelling
  // towards -x came from +x, which is on the right when looking along +z, hence 90.
  const Case cases[] = {
      {"from the right (travelling towards -x)", {-1, 0, 0}, 90},
      {"from the left", {1, 0, 0}, -90},
      {"from ahead", {0, 0, -1}, 0},
      {"from behind", {0, 0, 1}, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Health is not restored between the cases, so each expects 5 less than the value just before
    // it.
    const float before = player->hitPoints();
    player->ApplyDamage({.amount = 5, .direction = c.travel});
    const HudView hud = Read();
    EXPECT_FLOAT_EQ(hud.hitPoints, before - 5);
    // No frame runs between the damage and the reading, so the time is exactly 0.
    EXPECT_EQ(hud.sinceDamage, 0);
    // 180 and -180 are the same side.
    EXPECT_NEAR(std::remainder(hud.damageBearingDegrees - c.bearing, 360.0f), 0, 0.01);
  }
  // Turned to face +x, a shot travelling towards -x comes from ahead.
  player->SetLook(90, 0);
  // The new look gets a frame to reach the view before the bearing is measured against it.
  range.w.Frames(1);
  player->ApplyDamage({.amount = 5, .direction = {-1, 0, 0}});
  EXPECT_NEAR(Read().damageBearingDegrees, 0, 0.5);
}

TEST(ReadHud, NoPlayerMeansNoHud) {
  testing_support::TestWorld w;
  // The world does have a camera, so the missing HUD is due to the missing player.
  w.engine.CreateObject("camera").AddComponent<render::Camera>();
  w.Frames(1);
  EXPECT_FALSE(app::desktop::ReadHud(w.engine).shown);
}

}  // namespace
}  // namespace desktop_testing
